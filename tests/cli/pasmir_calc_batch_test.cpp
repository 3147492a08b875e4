// pasmir-calc --batch, --list and the JSON errors of single requests, run as a
// process: each batch answer is the object of the same request alone.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/json_reader.h"
#include "engine/wybor_zakresu.h"
#include "support/comma_locale.h"
#include "support/fixture_files.h"
#include "support/run_process.h"
#include "support/batch_lines.h"

namespace fs = std::filesystem;

// POSIX leaves this declaration to the program. The test that spawns the process itself passes it
// on, so that child runs in the environment of the test and not in PointLocale.
extern char** environ;

namespace {

const std::string Calc = PASMIR_CALC;
// The tests' own build of pasmir-calc, which reads the small data files a test puts beside it.
const std::string CalcForOwnFiles = PASMIR_CALC_FIXTURES;
// LC_ALL overrides the other locale variables, so the expected decimal points do not depend on the
// machine that runs the tests. The UTF-8 character set suits the Polish messages compared below.
const std::vector<std::pair<std::string, std::string>> PointLocale{{"LC_ALL", "C.UTF-8"}};

// The input is the whole standard input of the process. The -1 stands where another test puts a
// descriptor for the output; with it the output comes back in Out. The program can be replaced by
// a copy that sits beside other data files.
ProcessResult RunBatch(const std::string& input, const std::string& program = Calc) {
    return RunProcessWithStreams(program, {"--batch"}, {input, -1}, PointLocale);
}

// One request in its two spellings. The arguments reach the process as separate strings, so "50 "
// keeps its trailing space, and a size of -1 needs "--" before it to be taken as an operand and
// not as an option.
struct BatchLine {
    std::string line;                    // as the batch reads it
    std::vector<std::string> arguments;  // the same request alone
};

// Results, partial results, window messages and requests not understood, in
// words and in JSON; each answer must be the one of the request alone.
const std::vector<BatchLine> Requests{
    {"50 H7/g6", {"50", "H7/g6"}},
    {"50H7/g6", {"50H7/g6"}},
    {"  240\tH1/zc1  ", {"240", "H1/zc1"}},
    {"12,3456789 js6", {"12,3456789", "js6"}},
    {"0,00005H7", {"0,00005H7"}},
    {"100 c", {"100", "c"}},
    {"50 H7/j9", {"50", "H7/j9"}},
    {"50 J9", {"50", "J9"}},
    {"0,3 m", {"0,3", "m"}},
    {"3150,001 H7", {"3150,001", "H7"}},
    {"{\"size\": 50, \"class\": \"H7/g6\"}", {"50", "H7/g6"}},
    {"{\"class\": \"g6\", \"size\": \"12,5\"}", {"12,5", "g6"}},
    {"{\"size\": 5e-3, \"class\": \"H7\"}", {"5e-3", "H7"}},
    {"{\"size\": -1, \"class\": \"m\"}", {"--", "-1", "m"}},
    {"{\"size\": 4000.5, \"class\": \"v\"}", {"4000.5", "v"}},
    {"{\"size\": \"50 \", \"class\": \"H7\"}", {"50 ", "H7"}},
    {"{\"size\":\"\\u0035\\u0030\",\"class\":\"H\\u0037/g6\"}", {"50", "H7/g6"}},
};

// Sends the table as one batch, then runs each request in a process of its own and compares the
// two texts. The expected answers are thus not written down here: a change in the wording or
// number format of the program passes as long as both ways of asking change together.
TEST(PasmirCalcBatch, EachLineIsAnsweredAsTheRequestAloneInInputOrder) {
    std::string input;
    for (const BatchLine& request : Requests) input += request.line + "\n";
    const ProcessResult batch = RunBatch(input);
    EXPECT_EQ(batch.ExitStatus, 1);  // some requests have no result
    // A request that fails inside a batch is reported in its answer, so nothing is expected on
    // standard error.
    EXPECT_EQ(batch.Err, "");
    const std::vector<std::string> answers = Lines(batch.Out);
    // Must stop the test on a mismatch, because the loop below indexes answers by the position of
    // the request.
    ASSERT_EQ(answers.size(), Requests.size());
    for (std::size_t i = 0; i < Requests.size(); ++i) {
        // The --json option goes first because a request may bring its own "--", after which
        // nothing more is read as an option.
        std::vector<std::string> arguments{"--json"};
        arguments.insert(arguments.end(), Requests[i].arguments.begin(), Requests[i].arguments.end());
        const ProcessResult alone = RunProcess(Calc, arguments, PointLocale);
        EXPECT_EQ(answers[i], WithLine(alone.Out, i + 1)) << Requests[i].line;
        // The comparison above would also accept two equally malformed texts; parsing shows that
        // the answer is one complete JSON value without repeated members.
        const JsonValue answer = ParseJson(answers[i]);
        // Order is used because Members is a map sorted by name and cannot tell which member was
        // written first.
        EXPECT_EQ(answer.Order.front(), "line");
        EXPECT_EQ(answer["line"].Number, static_cast<double>(i + 1));
    }
}

TEST(PasmirCalcBatch, StatusIsZeroOnlyWhenEveryLineHasItsResult) {
    const ProcessResult good = RunBatch("50 H7/g6\n# a comment\n\n   \n10 m\r\n{\"size\": 1, \"class\": \"h6\"}");
    EXPECT_EQ(good.ExitStatus, 0);
    const std::vector<std::string> answers = Lines(good.Out);
    ASSERT_EQ(answers.size(), 3u);
    // Skipped lines still count, so that N names the line in the input.
    EXPECT_EQ(ParseJson(answers[1])["line"].Number, 5.0);
    // Indexing throws when a member is absent, so an answer of another shape fails the test and is
    // not read as an empty text.
    EXPECT_EQ(ParseJson(answers[1])["general"]["class"].Text, "m");
    EXPECT_EQ(ParseJson(answers[2])["line"].Number, 6.0);

    // An empty input has no line that lacks its result, so it succeeds and writes nothing.
    EXPECT_EQ(RunBatch("").ExitStatus, 0);
    EXPECT_EQ(RunBatch("").Out, "");
    EXPECT_EQ(RunBatch("50 H7\n50 H7/j9\n").ExitStatus, 1);  // a fit without its shaft
    // A line that is not understood gives status 1 here, whereas the same mistake in a single
    // request gives 2.
    EXPECT_EQ(RunBatch("50 H7\nnonsense\n").ExitStatus, 1);
}

// A line that must fail, with the code and message expected in its error object. The message may
// not be empty, since the test looks at its last character to choose between an exact and a
// partial comparison.
struct BadLine {
    std::string line;
    std::string code;
    std::string message;  // exact, or its beginning followed by "*"
};

TEST(PasmirCalcBatch, ALineWithoutAResultIsAnErrorObjectAndTheBatchGoesOn) {
    const std::vector<BadLine> bad{
        {"nonsense", "usage", "'nonsense' is not a size followed by a class*"},
        {"H7/g6", "usage", "a size is needed before 'H7/g6'"},
        {"50 Q9", "usage", "'Q9' is not a class*"},
        {"50 J9", "no-value", "Brak wartosci lub błędna wartosc"},
        {"4000,5 v", "no-value", "Brak wartosci"},
        {"0,3 m", "no-value", "Dla wymiarów nominalnych < 0,5 odchyłki graniczne są oznaczane indywidualnie"},
        {"{\"size\": 40, \"find\": {\"min\": 0.05, \"max\": 0.02}}", "usage", "the smallest clearance*"},
        {"{\"size\": 4000, \"find\": {\"min\": 0.02, \"max\": 0.05}}", "usage", "the size '4000' lies outside*"},
        {"{\"size\": 40, \"find\": {\"min\": 0.02}}", "usage", "\"find\" needs \"min\" and \"max\""},
        {"{\"size\": 40, \"find\": {\"min\": 0.02, \"max\": 0.05, \"system\": \"H\"}}", "usage",
         "'H' is not a system*"},
        {"{\"size\": 50}", "usage", "a class is needed*"},
        {"{\"class\": \"H7\"}", "usage", "a size is needed*"},
        {"{\"size\": 50, \"class\": \"H7\", \"grade\": 7}", "usage", "unknown key \"grade\""},
        {"{\"size\": 50, \"size\": 60, \"class\": \"H7\"}", "usage", "\"size\" is given twice"},
        {"{\"size\": [50], \"class\": \"H7\"}", "usage", "\"size\" is a number or a string"},
        {"{\"size\": 50, \"class\": \"H7\"} 60", "usage", "the text goes on after its JSON value"},
        {"{\"size\": 050, \"class\": \"H7\"}", "usage", "a JSON number begins with 0"},
        {"{\"size\": 50, \"class\": \"H\\u0037\"", "usage", "the JSON object ends too early"},
        {"{\"size\": 50 \"class\": \"H7\"}", "usage", "a ',' or '}' is missing*"},
        {"{\"size\": 50, \"class\": \"H7\xe9\"}", "usage", "a JSON string is not valid UTF-8"},
        // Deeper than the reader reads by recursion.
        {[] {
             std::string deep;
             for (int i = 0; i < 70; ++i) deep += "{\"a\":";
             return deep + "1" + std::string(70, '}');
         }(),
         "usage", "the JSON object is nested too deeply"},
    };
    std::string input;
    for (const BadLine& b : bad) input += b.line + "\n50 H7\n";
    const ProcessResult r = RunBatch(input);
    EXPECT_EQ(r.ExitStatus, 1);
    const std::vector<std::string> answers = Lines(r.Out);
    ASSERT_EQ(answers.size(), 2 * bad.size());
    for (std::size_t i = 0; i < bad.size(); ++i) {
        const JsonValue answer = ParseJson(answers[2 * i]);
        EXPECT_EQ(answer.Order, (std::vector<std::string>{"line", "schema", "error"})) << bad[i].line;
        EXPECT_EQ(answer["line"].Number, static_cast<double>(2 * i + 1));
        EXPECT_EQ(answer["error"].Order, (std::vector<std::string>{"code", "message"}));
        EXPECT_EQ(answer["error"]["code"].Text, bad[i].code) << bad[i].line;
        const std::string& message = answer["error"]["message"].Text;
        if (bad[i].message.back() == '*') {
            EXPECT_EQ(message.substr(0, bad[i].message.size() - 1), bad[i].message.substr(0, bad[i].message.size() - 1))
                << bad[i].line;
        } else {
            EXPECT_EQ(message, bad[i].message) << bad[i].line;
        }
        // The good line after each bad one is still answered.
        EXPECT_TRUE(ParseJson(answers[2 * i + 1]).Has("hole")) << bad[i].line;
    }
}

// A search line is answered with the object --find --json writes for it, its
// line first; a search with no fit leaves the batch without all its results.
TEST(PasmirCalcBatch, ASearchLineIsAnsweredAsFindWithJson) {
    const ProcessResult alone =
        RunProcess(Calc, {"--json", "--find", "40", "0.02", "0.05", "--system", "hole", "--limit", "3"}, PointLocale);
    ASSERT_EQ(alone.ExitStatus, 0);
    const ProcessResult batch = RunBatch(
        "{\"size\": 40, \"find\": {\"min\": 0.02, \"max\": 0.05, \"system\": \"hole\", \"limit\": 3}}\n");
    EXPECT_EQ(batch.ExitStatus, 0);
    // The brace of the single answer is replaced by one that is followed by the line number. Its
    // newline stays, so this also checks that the batch ends its answer with one.
    EXPECT_EQ(batch.Out, "{\"line\": 1, " + alone.Out.substr(1));
    EXPECT_EQ(RunBatch("{\"size\": 40, \"find\": {\"min\": 5, \"max\": 6}}\n").ExitStatus, 1);
}

// The long line comes once with a newline and once as the unended tail of the input, since the end
// of such a line is found in a different way in each case.
TEST(PasmirCalcBatch, AnOverlongLineIsRefusedAndTheNextOneAnswered) {
    const std::string longLine = std::string(200000, '5') + " H7";
    const ProcessResult r = RunBatch(longLine + "\n50 H7\n" + longLine);
    EXPECT_EQ(r.ExitStatus, 1);
    const std::vector<std::string> answers = Lines(r.Out);
    // Three answers mean that the rest of a refused line was not taken for further requests. The 2
    // and 3 expected below also show that it counts as a single line.
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(ParseJson(answers[0])["error"]["code"].Text, "usage");
    EXPECT_EQ(ParseJson(answers[1])["line"].Number, 2.0);
    EXPECT_EQ(ParseJson(answers[1])["hole"]["class"].Text, "H7");
    EXPECT_EQ(ParseJson(answers[2])["line"].Number, 3.0);
    EXPECT_EQ(ParseJson(answers[2])["error"]["code"].Text, "usage");
}

// A line of the longest kind, with thousands of keys: each key is told from
// every other (a name given again after 7,399 others is found), and a line of
// as many distinct keys is answered with the first key it does not know.
TEST(PasmirCalcBatch, ALineOfThousandsOfKeysIsReadWhole) {
    const std::string letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::vector<std::string> keys;
    for (const char a : letters)
        for (const char b : letters)
            for (const char c : letters) {
                if (keys.size() < 7400) keys.push_back(std::string{a, b, c});
            }
    auto lineOf = [](const std::vector<std::string>& names) {
        std::string line = "{\"size\": 50, \"class\": \"H7\"";
        for (const std::string& name : names) line += ",\"" + name + "\":0";
        line.resize(64 * 1024 - 1, ' ');  // blanks up to the longest line a batch reads
        return line + "}";
    };
    std::vector<std::string> twice(keys.begin(), keys.end() - 1);
    twice.push_back(twice.front());
    const std::string repeated = lineOf(twice);
    const std::string distinct = lineOf(keys);
    ASSERT_EQ(repeated.size(), 64u * 1024);
    const ProcessResult r = RunBatch(repeated + "\n" + distinct + "\n50 H7\n");
    EXPECT_EQ(r.ExitStatus, 1);
    const std::vector<std::string> answers = Lines(r.Out);
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(ParseJson(answers[0])["error"]["message"].Text, "\"" + keys.front() + "\" is given twice");
    EXPECT_EQ(ParseJson(answers[1])["error"]["message"].Text, "unknown key \"" + keys.front() + "\"");
    EXPECT_EQ(ParseJson(answers[2])["hole"]["class"].Text, "H7");
}

TEST(PasmirCalcBatch, DataFileFailureAnswersEveryLineThatNeedsIt) {
    TempDir dir;
    const fs::path program = CopyProgramInto(CalcForOwnFiles, dir.Path(), false);
    WriteGeneralFile(dir.File("t_ogolne.dan"), {MakeGeneralRecord('m', 4, 300)});
    const ProcessResult r = RunBatch("50 H7\n50 m\n50 H7/g6\n", program.string());
    EXPECT_EQ(r.ExitStatus, 1);
    const std::vector<std::string> answers = Lines(r.Out);
    ASSERT_EQ(answers.size(), 3u);
    for (const std::size_t i : {0u, 2u}) {
        EXPECT_EQ(answers[i], "{\"line\": " + std::to_string(i + 1) +
                                  ", \"schema\": 2, \"error\": {\"code\": \"data-file\", \"message\": \"File not found.\"}}");
    }
    EXPECT_EQ(ParseJson(answers[1])["general"]["upper"].Text, "0.3");
}

// A fit whose second lookup meets a data file that fails keeps the side it
// found, and says why the other is missing, as the request alone does.
TEST(PasmirCalcBatch, AFitWhoseSecondLookupFailsKeepsTheSideItFound) {
    TempDir dir;
    const fs::path program = CopyProgramInto(CalcForOwnFiles, dir.Path(), false);
    WriteToleranceFile(dir.File("pasmir.dan"), {MakeToleranceRecord(1, 7, "H", SizeRange(50), 25, 0)});
    const ProcessResult r = RunBatch("50 H7/g6\n50 H7\n", program.string());
    EXPECT_EQ(r.ExitStatus, 1);
    const std::string hole =
        R"x("size": 50, "hole": {"class": "H7", "upper": 0.025, "lower": 0, "tolerance": 0.025, "max": 50.025, "min": 50, "callout": "Ø50 H7 (+0.025/0)"})x";
    EXPECT_EQ(r.Out, "{\"line\": 1, \"schema\": 2, " + hole +
                         R"x(, "error": {"code": "data-file", "message": "Read beyond end of file."}})x" "\n"
                         "{\"line\": 2, \"schema\": 2, " + hole + "}\n");
    const ProcessResult alone = RunProcess(program.string(), {"--json", "50", "H7/g6"}, PointLocale);
    EXPECT_EQ(WithLine(alone.Out, 1), Lines(r.Out).front());
}

// Operands beside --batch make the command line itself wrong, which is status 2; status 1 is left
// for batches that ran but lack a result.
TEST(PasmirCalcBatch, CommandLineWithOperandsIsAUsageError) {
    const ProcessResult r = RunProcess(Calc, {"--batch", "50", "H7"}, PointLocale);
    EXPECT_EQ(r.ExitStatus, 2);
    EXPECT_EQ(r.Out, "");
    // With --json the error is also written to standard output as an object. It has no line
    // number, as no input line was involved.
    const ProcessResult json = RunProcess(Calc, {"--json", "--batch", "50"}, PointLocale);
    EXPECT_EQ(json.ExitStatus, 2);
    EXPECT_EQ(ParseJson(json.Out)["error"]["code"].Text, "usage");
}

TEST(PasmirCalcBatch, AnswersThatCannotBeWrittenAreAFailure) {
    // Linux refuses each write to this device as if the disk were full, while opening it succeeds.
    // The program can therefore compute its answer and fail only in delivering it.
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(full, 0);
    const ProcessResult r = RunProcessWithStreams(Calc, {"--batch"}, {"50 H7\n", full}, PointLocale);
    ::close(full);
    EXPECT_EQ(r.ExitStatus, 1);
    EXPECT_EQ(r.Err, "pasmir-calc: cannot write the result\n");
}

// Every kind of line a batch answers, to the byte: a fit with its probable
// fit, a size of many digits, a comma, a size just over a range's bound, a
// general class, the window's message, a fit of which one side has a value,
// lines not understood, the fit at work and a press fit, a provisional class,
// empty and comment lines, and a last line without its line break. The texts
// are the ones the batch has always written; a change in how any figure or
// member is written shows here, where a comparison with the request alone
// would not see it.
TEST(PasmirCalcBatch, AMixOfLinesIsAnsweredByteForByte) {
    const std::string input =
        R"x(50 H7/g6)x" "\n"
        R"x(12,3456789 js6)x" "\n"
        "\n"
        R"x(# a comment)x" "\n"
        R"x(50.0000000000000001 H7)x" "\n"
        R"x(118 m)x" "\n"
        R"x(0,3 m)x" "\n"
        R"x(2500 u12/H1)x" "\n"
        R"x(50 Q9)x" "\n"
        R"x(2500 CD18/u12)x" "\n"
        R"x({"size": "12,5", "class": "g6", "hole_material": "aluminium", "temp": 80})x" "\n"
        R"x({"size": 50, "class": "H7/s6", "hole_temp": 40, "press": {"hub_diameter": 80, "length": 40, "friction": 0.15}})x" "\n"
        R"x({"size": 50, "class": "H7/g6", "temp": "x"})x" "\n"
        R"x({"size": 2500, "class": "JS1"})x" "\n"
        R"x(50 H7/g6)x";
    const std::vector<std::string> expected{
        R"x({"line": 1, "schema": 2, "size": 50, "hole": {"class": "H7", "upper": 0.025, "lower": 0, "tolerance": 0.025, "max": 50.025, "min": 50, "callout": "Ø50 H7 (+0.025/0)"}, "shaft": {"class": "g6", "upper": -0.009, "lower": -0.025, "tolerance": 0.016, "max": 49.991, "min": 49.975, "callout": "Ø50 g6 (-0.009/-0.025)"}, "fit": {"Lmax": 0.05, "Lmin": 0.009, "clearance_min": 0.009, "clearance_max": 0.05}, "probable": {"clearance_min": 0.014659, "clearance_max": 0.044341, "interference_probability": 0, "clearance_probability": 1}})x",
        R"x({"line": 2, "schema": 2, "size": 12.3456789, "shaft": {"class": "js6", "upper": 0.0055, "lower": -0.0055, "tolerance": 0.011, "max": 12.3511789, "min": 12.3401789, "callout": "Ø12.3456789 js6 (+0.0055/-0.0055)"}})x",
        R"x({"line": 5, "schema": 2, "size": 50.0000000000000001, "hole": {"class": "H7", "upper": 0.03, "lower": 0, "tolerance": 0.03, "max": 50.0300000000000001, "min": 50.0000000000000001, "callout": "Ø50.0000000000000001 H7 (+0.03/0)"}})x",
        R"x({"line": 6, "schema": 2, "size": 118, "general": {"class": "m", "upper": 0.3, "lower": -0.3, "tolerance": 0.6, "max": 118.3, "min": 117.7, "callout": "118 ±0.3"}})x",
        R"x({"line": 7, "schema": 2, "error": {"code": "no-value", "message": "Dla wymiarów nominalnych < 0,5 odchyłki graniczne są oznaczane indywidualnie"}})x",
        R"x({"line": 8, "schema": 2, "error": {"code": "usage", "message": "'u12/H1' is not a class, a fit (HOLE/SHAFT) or a general class"}})x",
        R"x({"line": 9, "schema": 2, "error": {"code": "usage", "message": "'Q9' is not a class, a fit (HOLE/SHAFT) or a general class"}})x",
        R"x({"line": 10, "schema": 2, "size": 2500, "shaft": {"class": "u12", "upper": 4.25, "lower": 2.5, "tolerance": 1.75, "max": 2504.25, "min": 2502.5, "callout": "Ø2500 u12 (+4.25/+2.5)"}, "error": {"code": "no-value", "message": "Brak wartosci"}})x",
        R"x({"line": 11, "schema": 2, "error": {"code": "usage", "message": "--hole-material goes with a fit HOLE/SHAFT"}})x",
        R"x({"line": 12, "schema": 2, "size": 50, "hole": {"class": "H7", "upper": 0.025, "lower": 0, "tolerance": 0.025, "max": 50.025, "min": 50, "callout": "Ø50 H7 (+0.025/0)"}, "shaft": {"class": "s6", "upper": 0.059, "lower": 0.043, "tolerance": 0.016, "max": 50.059, "min": 50.043, "callout": "Ø50 s6 (+0.059/+0.043)"}, "fit": {"Wmin": 0.018, "Wmax": 0.059, "clearance_min": -0.059, "clearance_max": -0.018}, "probable": {"clearance_min": -0.053341, "clearance_max": -0.023659, "interference_probability": 1, "clearance_probability": 0}, "work": {"hole_temp": 40, "shaft_temp": 20, "hole_material": {"key": "steel", "alpha": 1.2e-05, "E": 210000, "nu": 0.3, "Re": 235}, "shaft_material": {"key": "steel", "alpha": 1.2e-05, "E": 210000, "nu": 0.3, "Re": 235}, "hole": {"max": 50.037006, "min": 50.012}, "shaft": {"max": 50.059, "min": 50.043}, "clearance_min": -0.047, "clearance_max": -0.005994, "change_temp_difference": null}, "assembly": {"clearance": 0.05, "hub_temp": 201.67, "shaft_temp": -161.67, "warnings": ["Temperatura piasty przekracza 120 °C: łożyska i uszczelnienia mogą ulec uszkodzeniu."]}, "press": {"method": "teoria sprężysta Lamégo dla grubościennych walców, jak w metodzie DIN 7190", "hub_diameter": 80, "shaft_bore": 0, "length": 40, "friction": 0.15, "press_friction": 0.15, "interference_min": 0.005994, "interference_max": 0.047, "pressure_min": 7.67, "pressure_max": 60.15, "axial_force_min": 7229.2, "torque_min": 180.731, "press_in_force_max": 56685.6, "hub_stress_max": 175.25, "shaft_stress_max": 60.15, "hub_safety": 1.341, "shaft_safety": 3.9072, "warnings": []}})x",
        R"x({"line": 13, "schema": 2, "error": {"code": "usage", "message": "--temp: 'x' is not a number"}})x",
        R"x({"line": 14, "schema": 2, "size": 2500, "hole": {"class": "JS1", "upper": 0.011, "lower": -0.011, "tolerance": 0.022, "max": 2500.011, "min": 2499.989, "callout": "Ø2500 JS1 (+0.011/-0.011)", "provisional": true}})x",
        R"x({"line": 15, "schema": 2, "size": 50, "hole": {"class": "H7", "upper": 0.025, "lower": 0, "tolerance": 0.025, "max": 50.025, "min": 50, "callout": "Ø50 H7 (+0.025/0)"}, "shaft": {"class": "g6", "upper": -0.009, "lower": -0.025, "tolerance": 0.016, "max": 49.991, "min": 49.975, "callout": "Ø50 g6 (-0.009/-0.025)"}, "fit": {"Lmax": 0.05, "Lmin": 0.009, "clearance_min": 0.009, "clearance_max": 0.05}, "probable": {"clearance_min": 0.014659, "clearance_max": 0.044341, "interference_probability": 0, "clearance_probability": 1}})x",
    };
    const ProcessResult r = RunBatch(input);
    EXPECT_EQ(r.ExitStatus, 1);  // a message, a usage error and a fit shown in part
    EXPECT_EQ(r.Err, "");
    const std::vector<std::string> answers = Lines(r.Out);
    ASSERT_EQ(answers.size(), expected.size()) << r.Out;
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(answers[i], expected[i]);
    EXPECT_EQ(r.Out.back(), '\n');
}

// A batch that a test talks to through pipes, as a macro does: it writes some
// lines in one write, which the batch reads at once, and waits for their answers.
class BatchSession {
public:
    explicit BatchSession(const std::string& program) {
        int toChild[2];
        int fromChild[2];
        if (::pipe2(toChild, O_CLOEXEC) != 0 || ::pipe2(fromChild, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
        std::string name = program;
        std::string option = "--batch";
        char* argv[] = {name.data(), option.data(), nullptr};
        const int spawned = ::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(toChild[0]);
        ::close(fromChild[1]);
        toChild_ = toChild[1];
        fromChild_ = fromChild[0];
        if (spawned != 0) throw std::runtime_error("cannot start " + program);
    }
    ~BatchSession() {
        if (toChild_ >= 0) Finish();
        ::close(fromChild_);
    }

    // Writes `lines` (short enough for one atomic write) and returns the
    // answers of the `count` lines that answer, as they come while standard
    // input stays open.
    std::vector<std::string> Answers(const std::string& lines, std::size_t count) {
        if (::write(toChild_, lines.data(), lines.size()) != static_cast<ssize_t>(lines.size()))
            throw std::runtime_error("cannot write to the batch");
        std::vector<std::string> answers;
        while (answers.size() < count) {
            pollfd ready{fromChild_, POLLIN, 0};
            // Long enough for any machine: no answer at all is the fault looked for.
            if (::poll(&ready, 1, 60000) != 1) throw std::runtime_error("no answer to " + lines);
            char bytes[4096];
            const ssize_t got = ::read(fromChild_, bytes, sizeof bytes);
            if (got <= 0) throw std::runtime_error("the batch ended before its answers to " + lines);
            received_.append(bytes, static_cast<std::size_t>(got));
            for (std::size_t end; (end = received_.find('\n')) != std::string::npos; received_.erase(0, end + 1))
                answers.push_back(received_.substr(0, end));
        }
        return answers;
    }

    // Closes standard input; the batch's exit status.
    int Finish() {
        ::close(toChild_);
        toChild_ = -1;
        int status = 0;
        ::waitpid(pid_, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = 0;
    int toChild_ = -1;
    int fromChild_ = -1;
    std::string received_;
};

// A macro that writes one request and waits for its answer before the next:
// the answer must come while standard input is still open.
TEST(PasmirCalcBatch, AnswersEachLineBeforeWaitingForTheNext) {
    BatchSession batch(Calc);
    for (const char* request : {"50 H7\n", "{\"size\": 50, \"class\": \"g6\"}\n"}) {
        const std::vector<std::string> answer = batch.Answers(request, 1);
        EXPECT_TRUE(ParseJson(answer.front()).Has("size")) << answer.front();
    }
    EXPECT_EQ(batch.Finish(), 0);
}

// The batch states its data files once for each read of its input: a file
// replaced, removed or rewritten between two reads is what the next read's
// answers show (chains' rows included), every answer of one read the same version.
TEST(PasmirCalcBatch, ADataFileChangedBetweenTwoReadsIsSeenByTheNextOne) {
    TempDir dir;
    const fs::path program = CopyProgramInto(CalcForOwnFiles, dir.Path(), false);
    const std::string file = dir.File("t_ogolne.dan");
    const auto writeM = [&](const std::string& path, std::int32_t upper) {
        WriteGeneralFile(path, {MakeGeneralRecord('m', 4, upper)});
    };
    const std::string lines = "50 m\n{\"stack\": {\"rows\": [{\"size\": 50, \"general\": \"m\"}], \"samples\": 0}}\n50 m\n";
    const auto uppers = [](const std::vector<std::string>& answers) {
        return std::vector<std::string>{ParseJson(answers[0])["general"]["upper"].Text,
                                        ParseJson(answers[1])["rows"].Items.at(0)["upper"].Text,
                                        ParseJson(answers[2])["general"]["upper"].Text};
    };
    writeM(file, 300);
    BatchSession batch(program.string());
    EXPECT_EQ(uppers(batch.Answers(lines, 3)), (std::vector<std::string>{"0.3", "0.3", "0.3"}));
    writeM(file + ".new", 500);
    fs::rename(file + ".new", file);
    EXPECT_EQ(uppers(batch.Answers(lines, 3)), (std::vector<std::string>{"0.5", "0.5", "0.5"}));
    fs::remove(file);
    const std::string missing = "{\"line\": 7, \"schema\": 2, \"error\": {\"code\": \"data-file\", \"message\": \"File not found.\"}}";
    EXPECT_EQ(batch.Answers("50 m\n", 1), std::vector<std::string>{missing});
    writeM(file, 200);  // a new file where none was
    EXPECT_EQ(uppers(batch.Answers(lines, 3)), (std::vector<std::string>{"0.2", "0.2", "0.2"}));
    writeM(file, 400);  // the same file rewritten in place
    EXPECT_EQ(uppers(batch.Answers(lines, 3)), (std::vector<std::string>{"0.4", "0.4", "0.4"}));
    EXPECT_EQ(batch.Finish(), 1);
}

// --- Single requests with --json ----------------------------------------------

TEST(PasmirCalcJsonErrors, ARequestWithoutAResultWritesItsErrorObject) {
    TempDir dir;
    const fs::path program = CopyProgramInto(Calc, dir.Path(), false);
    const struct {
        std::string program;
        std::vector<std::string> arguments;
        int status;
        std::string out;
        std::string err;
    } cases[] = {
        {Calc, {"--json", "0,3", "m"}, 1,
         R"({"schema": 2, "error": {"code": "no-value", "message": "Dla wymiarów nominalnych < 0,5 odchyłki graniczne są oznaczane indywidualnie"}})",
         "Dla wymiarów nominalnych < 0,5 odchyłki graniczne są oznaczane indywidualnie\n"},
        {Calc, {"--json", "50", "J9/j9"}, 1, R"({"schema": 2, "error": {"code": "no-value", "message": "Brak wartosci"}})",
         "Brak wartosci\nBrak wartosci\n"},
        {program.string(), {"--json", "50", "H7"}, 1,
         R"({"schema": 2, "error": {"code": "data-file", "message": "File not found."}})", "File not found.\n"},
        {Calc, {"--json", "50", "Q9"}, 2,
         R"({"schema": 2, "error": {"code": "usage", "message": "'Q9' is not a class, a fit (HOLE/SHAFT) or a general class"}})",
         "pasmir-calc: 'Q9' is not a class, a fit (HOLE/SHAFT) or a general class\nTry 'pasmir-calc --help'.\n"},
        {Calc, {"--json", "H7"}, 2, R"({"schema": 2, "error": {"code": "usage", "message": "a size is needed before 'H7'"}})",
         "pasmir-calc: a size is needed before 'H7'\nTry 'pasmir-calc --help'.\n"},
        // Without --json the output stays empty.
        {Calc, {"50", "Q9"}, 2, "",
         "pasmir-calc: 'Q9' is not a class, a fit (HOLE/SHAFT) or a general class\nTry 'pasmir-calc --help'.\n"},
    };
    for (const auto& c : cases) {
        const ProcessResult r = RunProcess(c.program, c.arguments, PointLocale);
        EXPECT_EQ(r.ExitStatus, c.status) << c.arguments.back();
        EXPECT_EQ(r.Out, c.out.empty() ? "" : c.out + "\n") << c.arguments.back();
        EXPECT_EQ(r.Err, c.err) << c.arguments.back();
    }
}

// --- The listing ---------------------------------------------------------------

std::vector<std::string> Texts(const JsonValue& array) {
    std::vector<std::string> texts;
    for (const JsonValue& item : array.Items) texts.push_back(item.Text);
    return texts;
}

// Splits at white space, so the spacing between the listed classes is not checked. The line must
// be at least as long as the caption, since substr throws for a start beyond the end.
std::vector<std::string> WordsAfter(const std::string& line, const std::string& caption) {
    EXPECT_EQ(line.substr(0, caption.size()), caption);
    std::istringstream in(line.substr(caption.size()));
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// Every class listed has a value at the size and every class left out has none,
// as a request for it alone says; text and JSON list the same classes.
TEST(PasmirCalcList, ListsExactlyTheClassesWithAValueInCatalogueOrder) {
    for (const char* size : {"50", "1", "3150", "0,5"}) {
        const ProcessResult json = RunProcess(Calc, {"--json", "--list", size}, PointLocale);
        ASSERT_EQ(json.ExitStatus, 0) << size;
        const JsonValue v = ParseJson(json.Out);
        EXPECT_EQ(v.Order, (std::vector<std::string>{"schema", "size", "holes", "shafts"}));
        const ProcessResult text = RunProcess(Calc, {"--list", size}, PointLocale);
        ASSERT_EQ(text.ExitStatus, 0);
        const std::vector<std::string> lines = Lines(text.Out);
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0], v["size"].Text);
        EXPECT_EQ(WordsAfter(lines[1], "Otwory:"), Texts(v["holes"]));
        EXPECT_EQ(WordsAfter(lines[2], "Wałki:"), Texts(v["shafts"]));
    }
    const JsonValue at50 = ParseJson(RunProcess(Calc, {"--json", "--list", "50"}, PointLocale).Out);
    const std::vector<std::string> holes50 = Texts(at50["holes"]);
    // The lists' order: letters as the catalogue lists them, grades rising.
    ASSERT_GE(holes50.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(holes50.begin(), holes50.begin() + 3),
              (std::vector<std::string>{"A1", "A2", "A3"}));
    EXPECT_EQ(Texts(at50["shafts"]).back(), "zc18");
    // Every listed class has a value, checked one by one, and a table of classes without one is left out.
    const std::vector<std::pair<std::string, std::vector<std::string>>> absentAt{
        {"50", {"J9", "j9", "J5", "CD7", "cd7", "EF7", "fg6"}}, {"1", {"T7", "t7", "V7", "Y7", "y7"}}};
    for (const auto& [size, absent] : absentAt) {
        const JsonValue v = ParseJson(RunProcess(Calc, {"--json", "--list", size}, PointLocale).Out);
        const std::vector<std::string> holes = Texts(v["holes"]);
        const std::vector<std::string> shafts = Texts(v["shafts"]);
        std::string input;
        for (const auto& side : {holes, shafts}) {
            for (const std::string& designation : side) input += size + " " + designation + "\n";
        }
        EXPECT_EQ(RunBatch(input).ExitStatus, 0) << size;
        for (const std::string& designation : absent) {
            EXPECT_EQ(std::count(holes.begin(), holes.end(), designation) +
                          std::count(shafts.begin(), shafts.end(), designation),
                      0)
                << size << " " << designation;
            EXPECT_EQ(RunProcess(Calc, {size, designation}, PointLocale).ExitStatus, 1) << size << " " << designation;
        }
    }
}

TEST(PasmirCalcList, TakesTheSeparatorOfTheTextAndRefusesWhatTheWindowRefuses) {
    CommaLocaleEnvironment comma;
    if (comma.Available()) {
        const ProcessResult r = RunProcess(Calc, {"--list", "12.5"}, comma.Variables());
        EXPECT_EQ(Lines(r.Out).at(0), "12,5");
    }
    for (const char* size : {"0", "3150,5", "abc", "50 "}) {
        const ProcessResult r = RunProcess(Calc, {"--json", "--list", size}, PointLocale);
        EXPECT_EQ(r.ExitStatus, 1) << size;
        EXPECT_EQ(r.Out, R"({"schema": 2, "error": {"code": "no-value", "message": "Brak wartosci lub błędna wartosc"}})" "\n");
        EXPECT_EQ(r.Err, "Brak wartosci lub błędna wartosc\n");
    }
    TempDir dir;
    const fs::path program = CopyProgramInto(CalcForOwnFiles, dir.Path(), false);
    WriteToleranceFile(dir.File("pasmir.dan"), {MakeToleranceRecord(1, 7, "H", 9, 25, 0)});
    const ProcessResult broken = RunProcess(program.string(), {"--list", "50"}, PointLocale);
    EXPECT_EQ(broken.ExitStatus, 1);
    EXPECT_EQ(broken.Out, "");
    EXPECT_EQ(broken.Err, "Read beyond end of file.\n");
}

}  // namespace

namespace {

// The figures of the ISO rules a data file cannot carry, line for line as a
// single --json request writes them: js6 as ±IT6/2, IT1..IT5 above 500 mm
// provisional, IT18 at 0,8 mm without a value.
TEST(PasmirCalcBatch, AnswersAsTheSingleRequestsOfTheIsoRules) {
    const ProcessResult r = RunBatch("12.5 js6\n600 H6/g5\n0.8 h18\n");
    EXPECT_EQ(r.ExitStatus, 1);
    const std::vector<std::string> answers = Lines(r.Out);
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(ParseJson(answers[0])["shaft"]["upper"].Text, "0.0055");
    EXPECT_EQ(ParseJson(answers[0])["shaft"]["tolerance"].Text, "0.011");
    EXPECT_NE(answers[1].find("\"provisional\": true"), std::string::npos) << answers[1];
    EXPECT_EQ(answers[1].find("\"provisional\""), answers[1].find("\"provisional\"", answers[1].find("\"shaft\"")));
    EXPECT_EQ(ParseJson(answers[2])["error"]["code"].Text, "no-value");
}

}  // namespace

namespace {

// A search's "all_grades" switch is the command line's --all-grades.
TEST(PasmirCalcBatch, AFindObjectTakesAllGradesAsABoolean) {
    const ProcessResult r = RunBatch(
        "{\"size\": 40, \"find\": {\"min\": 0.02, \"max\": 0.05, \"system\": \"hole\", \"limit\": 0}}\n"
        "{\"size\": 40, \"find\": {\"min\": 0.02, \"max\": 0.05, \"system\": \"hole\", \"limit\": 0, \"all_grades\": true}}\n"
        "{\"size\": 40, \"find\": {\"min\": 0.02, \"max\": 0.05, \"all_grades\": false}}\n"
        "{\"size\": 40, \"find\": {\"min\": 0.02, \"max\": 0.05, \"all_grades\": 1}}\n");
    const std::vector<std::string> answers = Lines(r.Out);
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_EQ(answers[0].find("\"H4/f6\""), std::string::npos);
    EXPECT_NE(answers[1].find("\"H4/f6\""), std::string::npos);
    EXPECT_EQ(answers[2].find("\"H4/f6\""), std::string::npos);
    EXPECT_NE(answers[2].find("\"fits\""), std::string::npos);
    EXPECT_EQ(ParseJson(answers[3])["error"]["code"].Text, "usage");
    const std::string withFlag =
        RunProcess(Calc, {"--json", "--find", "40", "0.02", "0.05", "--system", "hole", "--limit", "0", "--all-grades"},
                   PointLocale).Out;
    // The same answer as --all-grades gives (compared whole, not printed).
    EXPECT_TRUE("{\"line\": 2, " + withFlag.substr(1, withFlag.size() - 2) == answers[1]);
}

}  // namespace

namespace {

// The search's input edges, each answered as the same search alone, since
// both go through one builder: a bound half a tenth off (taken inwards), equal
// bounds (nothing qualifies: misses), every fit kept, a system echoed, and the
// grade-18 end of a search of every grade pair.
TEST(PasmirCalcBatch, SearchEdgesAreAnsweredAsTheSearchAlone) {
    struct Case {
        std::string line;
        std::vector<std::string> arguments;
    };
    const std::vector<Case> cases{
        {R"({"size": 50, "find": {"min": 0.00905, "max": 0.05, "limit": 3}})",
         {"--find", "50", "0.00905", "0.05", "--limit", "3"}},
        {R"({"size": 50, "find": {"min": 0.009, "max": 0.009}})", {"--find", "50", "0.009", "0.009"}},
        {R"({"size": 50, "find": {"min": 0.009, "max": 0.05, "limit": 0}})",
         {"--find", "50", "0.009", "0.05", "--limit", "0"}},
        {R"({"size": 50, "find": {"min": 0.009, "max": 0.05, "system": "shaft", "limit": 2}})",
         {"--find", "50", "0.009", "0.05", "--system", "shaft", "--limit", "2"}},
        {R"({"size": 2, "find": {"min": -10, "max": 10, "limit": 0, "all_grades": true}})",
         {"--find", "2", "-10", "10", "--limit", "0", "--all-grades"}},
    };
    std::vector<JsonValue> answers;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<std::string> arguments{"--json"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const ProcessResult alone = RunProcess(Calc, arguments, PointLocale);
        const ProcessResult batch = RunBatch(c.line + "\n");
        EXPECT_EQ(batch.Out, "{\"line\": 1, " + alone.Out.substr(1));
        answers.push_back(ParseJson(batch.Out));
    }
    // What the edges are: the bound taken up to the next tenth, so no fit's
    // smallest clearance is the 0,009 below it; misses only for equal bounds;
    // the system as asked; grade 18 reached.
    EXPECT_EQ(answers[0]["min"].Text, "0.0091");
    for (const JsonValue& fit : answers[0]["fits"].Items) EXPECT_NE(fit["clearance_min"].Text, "0.009");
    EXPECT_TRUE(answers[1]["fits"].Items.empty());
    EXPECT_FALSE(answers[1]["misses"].Items.empty());
    EXPECT_GT(answers[2]["fits"].Items.size(), 10u) << "limit 0 keeps every fit";
    EXPECT_EQ(answers[3]["system"].Text, "shaft");
    const auto& all = answers[4]["fits"].Items;
    EXPECT_TRUE(std::any_of(all.begin(), all.end(), [](const JsonValue& fit) {
        const std::string name = fit["fit"].Text;
        return name.size() >= 2 && name.compare(name.size() - 2, 2, "18") == 0;
    })) << "a fit of grade 18 at the search's coarse end";
}

// Lines the search refuses, each with its reason, and the next line answered.
TEST(PasmirCalcBatch, SearchLinesOfTheWrongShapeAreRefused) {
    const std::vector<std::pair<std::string, std::string>> refused{
        {R"({"size": "50", "find": {"min": "0.009", "max": "0.05"}})", "\"min\" and \"max\" are numbers"},
        {R"({"size": 50, "class": "H7", "find": {"min": 0.009, "max": 0.05}})", "two requests"},
        {R"({"size": 50, "find": {"min": 0.009, "max": 0.05, "sytem": "hole"}})", "unknown key \"sytem\""},
    };
    for (const auto& [line, reason] : refused) {
        SCOPED_TRACE(line);
        const ProcessResult r = RunBatch(line + "\n50 H7\n");
        EXPECT_EQ(r.ExitStatus, 1);
        const std::vector<std::string> answers = Lines(r.Out);
        ASSERT_EQ(answers.size(), 2u);
        const JsonValue refusal = ParseJson(answers[0]);
        EXPECT_EQ(refusal["error"]["code"].Text, "usage");
        EXPECT_NE(refusal["error"]["message"].Text.find(reason), std::string::npos) << refusal["error"]["message"].Text;
        EXPECT_EQ(ParseJson(answers[1])["hole"]["class"].Text, "H7");
    }
}

}  // namespace
