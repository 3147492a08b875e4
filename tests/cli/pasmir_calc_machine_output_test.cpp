// What pasmir-calc writes for programs: exact numbers (the size as typed plus
// the deviation, every digit), the signed clearances of a fit, "schema": 2 in
// every top-level object, JSON that is UTF-8 whatever bytes came in, and an
// "error" when the file of --output was not written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/json_reader.h"
#include "support/run_process.h"

namespace {

const std::string Calc = PASMIR_CALC;
const std::vector<std::pair<std::string, std::string>> PointLocale{{"LC_ALL", "C.UTF-8"}};

ProcessResult RunCalc(const std::vector<std::string>& arguments) { return RunProcess(Calc, arguments, PointLocale); }
ProcessResult RunBatch(const std::string& input) {
    return RunProcessWithStreams(Calc, {"--batch"}, {input, -1}, PointLocale);
}

struct ExactCase {
    std::vector<std::string> arguments;
    std::string side;
    std::string upper, lower, tolerance, max, min;
};

class ExactFigures : public ::testing::TestWithParam<ExactCase> {};

// The panel rounds the limit sizes to 8 digits and the deviations to 5; the
// JSON gives them as they are.
TEST_P(ExactFigures, AreTheSizeTypedPlusTheDeviation) {
    const ExactCase& c = GetParam();
    std::vector<std::string> arguments{"--json"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const ProcessResult r = RunCalc(arguments);
    ASSERT_EQ(r.ExitStatus, 0) << r.Err;
    const JsonValue side = ParseJson(r.Out)[c.side];
    EXPECT_EQ(side["upper"].Text, c.upper);
    EXPECT_EQ(side["lower"].Text, c.lower);
    EXPECT_EQ(side["tolerance"].Text, c.tolerance);
    EXPECT_EQ(side["max"].Text, c.max);
    EXPECT_EQ(side["min"].Text, c.min);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, ExactFigures,
    ::testing::Values(
        // ISO 286-1, js6 over 10 to 18 mm: ±IT6/2 = ±5.5 µm (IT6 = 11 µm).
        ExactCase{{"12.3456789", "js6"}, "shaft", "0.0055", "-0.0055", "0.011", "12.3511789", "12.3401789"},
        // Just over 50 mm lies in the range 50 to 65 mm: H7 +30 µm / 0 (ISO 286-2, table 2).
        ExactCase{{"50.00000001", "H7"}, "hole", "0.03", "0", "0.03", "50.03000001", "50.00000001"},
        ExactCase{{"123,456789012", "H7"}, "hole", "0.04", "0", "0.04", "123.496789012", "123.456789012"},
        // The finest grades hold tenths of a micrometre: zc1 over 225 to 250 mm.
        ExactCase{{"240", "H1/zc1"}, "shaft", "1.3545", "1.35", "0.0045", "241.3545", "241.35"},
        ExactCase{{"0,00005", "H7"}, "hole", "0.01", "0", "0.01", "0.01005", "0.00005"},
        ExactCase{{"12.3456789", "m"}, "general", "0.2", "-0.2", "0.4", "12.5456789", "12.1456789"}));

TEST(ExactFits, KeepThePanelsKeysAndGiveTheSignedClearances) {
    struct {
        std::vector<std::string> arguments;
        std::vector<std::string> keys;
        std::vector<std::string> values;
    } cases[] = {
        {{"50", "H7/g6"}, {"Lmax", "Lmin", "clearance_min", "clearance_max"}, {"0.05", "0.009", "0.009", "0.05"}},
        {{"240", "H1/zc1"}, {"Wmin", "Wmax", "clearance_min", "clearance_max"}, {"1.3455", "1.3545", "-1.3545", "-1.3455"}},
        // A transition fit: clearance at one end, interference at the other.
        {{"50", "H7/k6"}, {"Lmax", "Wmax", "clearance_min", "clearance_max"}, {"0.023", "0.018", "-0.018", "0.023"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments{"--json"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const JsonValue fit = ParseJson(RunCalc(arguments).Out)["fit"];
        ASSERT_EQ(fit.Order, c.keys) << c.arguments[1];
        for (std::size_t i = 0; i < c.keys.size(); ++i) EXPECT_EQ(fit[c.keys[i]].Text, c.values[i]) << c.keys[i];
    }
}

// Every top-level object says its layout first (after a batch's line number).
TEST(Schema, IsInEveryTopLevelObject) {
    const std::vector<std::vector<std::string>> requests{
        {"--json", "50", "H7/g6"}, {"--json", "50", "m"},  {"--json", "--list", "50"},
        {"--json", "--find", "50", "0", "0.05"}, {"--json", "50", "J9"}, {"--json", "H7"},
        {"--json", "--xml"}};
    for (const auto& arguments : requests) {
        const JsonValue v = ParseJson(RunCalc(arguments).Out);
        ASSERT_FALSE(v.Order.empty()) << arguments[1];
        EXPECT_EQ(v.Order.front(), "schema") << arguments[1];
        EXPECT_EQ(v["schema"].Text, "2") << arguments[1];
    }
    const ProcessResult batch = RunBatch("50 H7\n50 Q9\n{\"size\": 40, \"find\": {\"min\": 0.02, \"max\": 0.05}}\n"
                                         "{\"size\": 40\n" + std::string(70000, '5') + "\n");
    std::size_t answers = 0;
    for (std::size_t start = 0; start < batch.Out.size(); ++answers) {
        const std::size_t end = batch.Out.find('\n', start);
        const JsonValue v = ParseJson(batch.Out.substr(start, end - start));
        ASSERT_GE(v.Order.size(), 2u);
        EXPECT_EQ(v.Order[0], "line");
        EXPECT_EQ(v.Order[1], "schema");
        EXPECT_EQ(v["schema"].Text, "2");
        start = end + 1;
    }
    EXPECT_EQ(answers, 5u);
}

// Bytes that are no UTF-8 are written as the text output shows them ("\xe9"),
// so the JSON is UTF-8 (the reader refuses it otherwise) and the message is
// the one on standard error.
TEST(Utf8, JsonOfBytesThatAreNotUtf8IsUtf8AndSaysWhatTheTextSays) {
    const std::vector<std::pair<std::string, std::string>> words{
        {"H7\xe9", "'H7\\xe9' is not a class, a fit (HOLE/SHAFT) or a general class"},
        {"H7\xc3", "'H7\\xc3' is not a class, a fit (HOLE/SHAFT) or a general class"},
        {"\xed\xa0\x80" "H7", "'\\xed\\xa0\\x80H7' is not a class, a fit (HOLE/SHAFT) or a general class"},
        {"\xff/g6", "'\\xff/g6' is not a class, a fit (HOLE/SHAFT) or a general class"},
        {"Ø\xe9", "'Ø\\xe9' is not a class, a fit (HOLE/SHAFT) or a general class"}};
    for (const auto& [word, message] : words) {
        const ProcessResult single = RunCalc({"--json", "50", word});
        EXPECT_EQ(single.ExitStatus, 2);
        EXPECT_EQ(ParseJson(single.Out)["error"]["message"].Text, message);
        EXPECT_EQ(single.Err, "pasmir-calc: " + message + "\nTry 'pasmir-calc --help'.\n");
        const ProcessResult batch = RunBatch("50 " + word + "\n50 H7\n");
        EXPECT_EQ(batch.ExitStatus, 1);
        const std::size_t end = batch.Out.find('\n');
        ASSERT_NE(end, std::string::npos);
        EXPECT_EQ(ParseJson(batch.Out.substr(0, end))["error"]["message"].Text, message);
        EXPECT_TRUE(ParseJson(batch.Out.substr(end + 1)).Has("hole"));
    }
    const ProcessResult option = RunCalc({"--json", "--find", "50", "0", "1", "--system", "h\xe9"});
    EXPECT_EQ(ParseJson(option.Out)["error"]["message"].Text, "'h\\xe9' is not a system: hole, shaft or both");
}

TEST(OutputFile, NotWrittenIsAnErrorOfTheJson) {
    const ProcessResult r = RunCalc({"--json", "--output", "/nonexistent/x.svg", "50", "H7"});
    EXPECT_EQ(r.ExitStatus, 1);
    const JsonValue v = ParseJson(r.Out);
    EXPECT_EQ(v.Order, (std::vector<std::string>{"schema", "size", "hole", "error"}));
    EXPECT_EQ(v["error"]["code"].Text, "output");
    EXPECT_EQ(v["error"]["message"].Text.rfind("cannot write /nonexistent/x.svg: ", 0), 0u) << v["error"]["message"].Text;
    EXPECT_EQ(r.Err, "pasmir-calc: " + v["error"]["message"].Text + "\n");
}

}  // namespace
