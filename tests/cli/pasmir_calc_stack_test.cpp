// pasmir-calc --stack as a process: a chain file (JSON or CSV, from a file or
// standard input) answered in Polish text or JSON, the batch's {"stack": ...}
// lines answered with the object of the same chain alone, and the errors with
// their exit statuses and nothing half-written.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cli/json_reader.h"
#include "support/fixture_files.h"
#include "support/run_process.h"

namespace {

// The path comes from a macro that the build defines, so these tests run the real executable as a
// child process and see only its streams and exit status.
const std::string Calc = PASMIR_CALC;
// LC_ALL outranks the other locale variables, so figures are written with a point whatever locale
// the tests are started in.
const std::vector<std::pair<std::string, std::string>> PointLocale{{"LC_ALL", "C.UTF-8"}};

// Kept free of line breaks, because the batch test embeds this text in a request that must fit on
// one line. The length carries its direction in "sensitivity" where the other rows use "sign", so
// both spellings are exercised.
const std::string IssueChain =
    R"({"rows": [{"name": "housing", "size": 50, "class": "H7", "sign": 1},)"
    R"( {"name": "spacer", "nominal": 10, "upper": 0.05, "lower": -0.05, "sign": -1, "distribution": "uniform"},)"
    R"( {"name": "length", "size": 120, "general": "m", "sensitivity": -1},)"
    R"( {"name": "play", "size": 20, "class": "H7/g6", "sign": 1}],)"
    R"( "limits": {"min": -80.2, "max": -79.7}, "samples": 100000, "seed": 1})";

// The same rows as CSV (the play as a fit's class, the length as a general class).
const std::string IssueCsv =
    "name,size,class,nominal,upper,lower,sign,distribution\n"
    "housing,50,H7,,,,1,\n"
    "spacer,,,10,0.05,-0.05,-1,uniform\n"
    "length,120,m,,,,-1,\n"
    "play,20,H7/g6,,,,1,\n";

// The temporary stream is destroyed at the end of its statement, which flushes and closes the file
// before the path is handed to a child process. Binary mode keeps the bytes exactly as given.
std::string Written(const TempDir& dir, const std::string& name, const std::string& text) {
    const std::string path = dir.File(name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// The input reaches the program's standard input, which matters when the arguments name "-" as the
// file. An environment passed by the caller takes the place of PointLocale and is not added to it.
ProcessResult Stack(const std::vector<std::string>& arguments, const std::string& input = {},
                    const std::vector<std::pair<std::string, std::string>>& environment = PointLocale) {
    return RunProcessWithStreams(Calc, arguments, {input, -1}, environment);
}

TEST(PasmirCalcStack, AnswersAFileAndStandardInputAlike) {
    TempDir dir;
    const std::string path = Written(dir, "chain.json", IssueChain);
    const ProcessResult file = Stack({"--json", "--stack", path});
    ASSERT_EQ(file.ExitStatus, 0) << file.Err;
    EXPECT_EQ(file.Err, "");
    // The options also come in the other order here, so equal output shows that neither the order
    // nor the source of the chain changes the answer.
    const ProcessResult input = Stack({"--stack", "-", "--json"}, IssueChain);
    EXPECT_EQ(input.ExitStatus, 0);
    EXPECT_EQ(input.Out, file.Out);

    const JsonValue json = ParseJson(file.Out);
    EXPECT_EQ(json.Order, (std::vector<std::string>{"schema", "nominal", "mean", "worst_case", "rss", "monte_carlo", "rows"}));
    // Text compares the number as it is written, digit for digit. The nominal is 50 - 10 - 120 =
    // -80, the play adding nothing; the mean takes the middle of each zone: 50.0125 - 10 - 120 +
    // 0.024 = -79.9635.
    EXPECT_EQ(json["nominal"].Text, "-80");
    EXPECT_EQ(json["mean"].Text, "-79.9635");
    // Rows that count negatively enter with their opposite limit: the minimum is 50 - 10.05 -
    // 120.3 + 0.007 = -80.343 and the maximum 50.025 - 9.95 - 119.7 + 0.041 = -79.584.
    EXPECT_EQ(json["worst_case"]["min"].Text, "-80.343");
    EXPECT_EQ(json["worst_case"]["max"].Text, "-79.584");
    const JsonValue& mc = json["monte_carlo"];
    EXPECT_EQ(mc.Order, (std::vector<std::string>{"samples", "seed", "mean", "std", "q_low", "q_high", "min", "max",
                                                  "below_min", "above_max"}));
    EXPECT_EQ(mc["samples"].Text, "100000");
    // The length's m class (+-0,3, sigma 0,1) rules: the fractions outside -80,2 and -79,7 are
    // about those of a normal of sigma 0,104 beyond 2,27 and 2,53 sigma, 1,2 % and 0,6 %.
    EXPECT_NEAR(mc["below_min"].Number, 0.0116, 0.003);
    EXPECT_NEAR(mc["above_max"].Number, 0.0057, 0.002);
    // Fatal on failure, since the checks below index into the rows.
    ASSERT_EQ(json["rows"].Items.size(), 4u);
    EXPECT_EQ(json["rows"].Items[0].Order, (std::vector<std::string>{"name", "nominal", "upper", "lower", "mean",
                                                                      "contribution_worst_case", "contribution_rss"}));
    // A fit's class makes the row a clearance: at 20, H7 is +0.021/0 and g6 is -0.007/-0.02, so it
    // runs from 0 + 0.007 = 0.007 to 0.021 + 0.02 = 0.041.
    EXPECT_EQ(json["rows"].Items[3]["upper"].Text, "0.041");
    EXPECT_EQ(json["rows"].Items[3]["lower"].Text, "0.007");
}

TEST(PasmirCalcStack, ReadsCsvByItsContents) {
    TempDir dir;
    // Neither file name has an extension that gives its format away, so the program has to tell
    // CSV from JSON by the text itself.
    const std::string csv = Written(dir, "chain.txt", IssueCsv);
    // Housing and play leave out "sign" here while the CSV spells out 1, so equal answers also pin
    // the default. Limits, samples and seed are absent from both, which makes their defaults part
    // of the comparison.
    const std::string json = Written(dir, "chain", R"({"rows": [{"name": "housing", "size": 50, "class": "H7"},
        {"name": "spacer", "nominal": 10, "upper": 0.05, "lower": -0.05, "sign": -1, "distribution": "uniform"},
        {"name": "length", "size": 120, "general": "m", "sign": -1}, {"name": "play", "size": 20, "class": "H7/g6"}]})");
    const ProcessResult fromCsv = Stack({"--json", "--stack", csv});
    const ProcessResult fromJson = Stack({"--json", "--stack", json});
    ASSERT_EQ(fromCsv.ExitStatus, 0) << fromCsv.Err;
    EXPECT_EQ(fromCsv.Out, fromJson.Out);
}

TEST(PasmirCalcStack, WritesPolishTextWithTheLocalesSeparator) {
    // Two zones of 0.025 and 0.016 make the expected text easy to check. The RSS half-width is
    // sqrt(0.025² + 0.016²) / 2 = 0.014841 around the mean 0.0295; the housing's shares are 25/41
    // = 60.98% and 625/881 = 70.94%. With zero samples there is no Monte Carlo line, and with only
    // a minimum the limits line shows only that.
    const std::string chain = R"({"rows": [{"name": "housing", "size": 50, "class": "H7"},
        {"name": "shaft", "size": 50, "class": "g6", "sign": -1}], "limits": {"min": 0.01}, "samples": 0})";
    const ProcessResult text = Stack({"--stack", "-"}, chain, {{"LC_ALL", "pl_PL.UTF-8"}});
    ASSERT_EQ(text.ExitStatus, 0) << text.Err;
    EXPECT_EQ(text.Out,
              "Wymiar zamykający: nominalny=0 średni=0,0295\n"
              "Najgorszy przypadek: min=0,009 max=0,05\n"
              "RSS: min=0,014659 max=0,044341\n"
              "Granice: min=0,01\n"
              "housing: nominalny=50 górna=+0,025 dolna=0 średni=50,0125 udział NP=60,98% udział RSS=70,94%\n"
              "shaft: nominalny=50 górna=-0,009 dolna=-0,025 średni=49,983 udział NP=39,02% udział RSS=29,06%\n");
}

// A batch line {"stack": CHAIN} is answered with the object --json --stack writes for CHAIN, "line" first.
TEST(PasmirCalcStack, BatchLinesAreAnsweredAsTheChainAlone) {
    // The first two chains have figures. The third asks for a class without a value at that size,
    // and the fourth has its upper deviation below its lower one.
    const std::vector<std::string> chains{
        IssueChain,
        R"({"rows": [{"size": 50, "class": "H7"}], "samples": 0})",
        R"({"rows": [{"name": "x", "size": 50, "class": "ZC1"}]})",
        R"({"rows": [{"nominal": 1, "upper": 0, "lower": 1}]})",
    };
    // An ordinary request comes first, so chains are answered among other kinds of lines and their
    // line numbers do not start at 1.
    std::string batch = "50 H7\n";
    for (const std::string& chain : chains) batch += "{\"stack\": " + chain + "}\n";
    const ProcessResult answers = RunProcessWithStreams(Calc, {"--batch"}, {batch, -1}, PointLocale);
    EXPECT_EQ(answers.ExitStatus, 1);  // two chains have no figures
    std::vector<std::string> lines;
    // Each piece keeps its newline, because the output of a chain run alone, compared below, ends
    // with one too.
    for (std::size_t start = 0, end; (end = answers.Out.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(answers.Out.substr(start, end - start + 1));
    ASSERT_EQ(lines.size(), chains.size() + 1);
    for (std::size_t i = 0; i < chains.size(); ++i) {
        std::string alone = Stack({"--json", "--stack", "-"}, chains[i]).Out;
        alone.insert(1, "\"line\": " + std::to_string(i + 2) + ", ");
        EXPECT_EQ(lines[i + 1], alone) << chains[i];
    }
    // A "stack" beside other request keys is refused as a whole: the valid chain in it gets no
    // figures, and the error still carries its line number.
    const ProcessResult mixed = RunProcessWithStreams(
        Calc, {"--batch"}, {R"({"stack": {"rows": [{"size": 50, "class": "H7"}]}, "size": 50})" "\n", -1}, PointLocale);
    EXPECT_EQ(mixed.Out,
              "{\"line\": 1, \"schema\": 2, \"error\": {\"code\": \"usage\", \"message\": \"\\\"stack\\\" is a request "
              "of its own; give it alone\"}}\n");
}

TEST(PasmirCalcStack, ErrorsNameTheRowAndWriteNoFigures) {
    struct Case {
        std::string Input;
        int Status;
        std::string Code, Message;
    };
    // Rows are counted from 1, and in CSV the header is not counted. In the first case row 1 is
    // valid, so the empty output checked below shows that a later bad row holds back the whole
    // answer. A missing value exits with 1, a malformed chain with 2.
    const std::vector<Case> cases{
        {R"({"rows": [{"nominal": 1, "upper": 0, "lower": 0}, {"name": "b", "size": 50, "class": "ZC1"}]})", 1,
         "no-value", "row 2 (\"b\"): Brak wartosci lub błędna wartosc"},
        {R"({"rows": [{"name": "b", "size": 50, "clas": "H7"}]})", 2, "usage", "row 1 (\"b\"): unknown key \"clas\""},
        {R"({"rows": [})", 2, "usage", "the chain is not JSON: a value of the JSON object is not JSON (byte 10)"},
        {"name,size\nx,50\n", 2, "usage", "row 1 (\"x\"): a \"size\" goes with a \"class\" or a \"general\" class"},
        {"", 2, "usage", "the CSV file is empty"},
    };
    for (const Case& c : cases) {
        const ProcessResult text = Stack({"--stack", "-"}, c.Input);
        EXPECT_EQ(text.ExitStatus, c.Status) << c.Input;
        EXPECT_EQ(text.Out, "") << c.Input;
        EXPECT_EQ(text.Err, "pasmir-calc: " + c.Message + "\n") << c.Input;
        const ProcessResult json = Stack({"--json", "--stack", "-"}, c.Input);
        EXPECT_EQ(json.ExitStatus, c.Status) << c.Input;
        // The JSON error carries the same message as the text one, without the program's name.
        // Escaping the quotes is enough here, since no message holds a backslash or a control
        // character; the Polish letters stay as UTF-8.
        EXPECT_EQ(json.Out, "{\"schema\": 2, \"error\": {\"code\": \"" + c.Code + "\", \"message\": " +
                                "\"" + [&] {
                                    std::string m;
                                    for (char ch : c.Message) m += ch == '"' ? std::string("\\\"") : std::string(1, ch);
                                    return m;
                                }() + "\"}}\n")
            << c.Input;
    }
    // A file that cannot be opened is a failure of the run, status 1, while a wrong number of file
    // arguments below is a usage error, status 2.
    const ProcessResult missing = Stack({"--stack", "/nonexistent/chain.json"});
    EXPECT_EQ(missing.ExitStatus, 1);
    EXPECT_EQ(missing.Err, "pasmir-calc: cannot open '/nonexistent/chain.json': No such file or directory\n");
    const ProcessResult noFile = Stack({"--stack"});
    EXPECT_EQ(noFile.ExitStatus, 2);
    EXPECT_NE(noFile.Err.find("--stack needs one file"), std::string::npos) << noFile.Err;
    const ProcessResult twoFiles = Stack({"--stack", "a", "b"});
    EXPECT_EQ(twoFiles.ExitStatus, 2);
}

// The batch of tests/unit/chain_golden (see chain_answers_golden_test.cpp) as a
// process: every line answered byte for byte as before, the exit status 1 for
// its chains without figures.
TEST(PasmirCalcStack, AVariedBatchOfChainsIsAnsweredAsBefore) {
    const std::string folder = std::string(PASMIR_SOURCE_DIR) + "/tests/unit/chain_golden/";
    const auto read = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::string lines = read(folder + "lines.jsonl");
    const std::string answers = read(folder + "answers.jsonl");
    // A file that fails to open reads as an empty string, so this stops the test before it would
    // run an empty batch.
    ASSERT_FALSE(lines.empty());
    const ProcessResult batch = RunProcessWithStreams(Calc, {"--batch"}, {lines, -1}, PointLocale);
    EXPECT_EQ(batch.ExitStatus, 1);
    // Chains without figures report their errors within their own answer lines, so standard error
    // stays empty even though the exit status is 1.
    EXPECT_EQ(batch.Err, "");
    EXPECT_EQ(batch.Out, answers);
}

}  // namespace
