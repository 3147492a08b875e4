// pasmir-calc run as a process: the text and the JSON it writes, its messages
// and exit statuses, and the data files it finds beside itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/json_reader.h"
#include "support/comma_locale.h"
#include "support/fixture_files.h"
#include "support/run_process.h"

namespace fs = std::filesystem;

namespace {

const std::string Calc = PASMIR_CALC;
// The tests' own build of pasmir-calc, which reads the small data files a test puts beside it.
const std::string CalcForOwnFiles = PASMIR_CALC_FIXTURES;
const std::vector<std::pair<std::string, std::string>> PointLocale{{"LC_ALL", "C.UTF-8"}};

ProcessResult RunCalc(const std::vector<std::string>& arguments) { return RunProcess(Calc, arguments, PointLocale); }

const std::string H7g6At50 =
    "50 H7/g6\n"
    "Otwór: ES=+0.025 EI=0 T=0.025 Nmax=50.025 Nmin=50\n"
    "Wałek: es=-0.009 ei=-0.025 T=0.016 Nmax=49.991 Nmin=49.975\n"
    "Luzy i wciski: Lmax=0.05 Lmin=0.009\n";

TEST(PasmirCalcText, PrintsTheFitAsTheClipboardHoldsIt) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"50", "H7/g6"}, {"50H7/g6"}, {"50 H7/g6"}, {"50,0", "H7", "/", "g6"}}) {
        const ProcessResult r = RunCalc(arguments);
        EXPECT_EQ(r.ExitStatus, 0);
        EXPECT_EQ(r.Out, H7g6At50) << arguments.front();
        EXPECT_EQ(r.Err, "");
    }
}

TEST(PasmirCalcText, TakesTheDecimalSeparatorFromTheLocale) {
    CommaLocaleEnvironment comma;
    if (!comma.Available()) GTEST_SKIP() << "no locale with a decimal comma could be installed or compiled";
    const ProcessResult r = RunProcess(Calc, {"50.0", "g6"}, comma.Variables());
    EXPECT_EQ(r.ExitStatus, 0);
    EXPECT_EQ(r.Out, "50 g6\nWałek: es=-0,009 ei=-0,025 T=0,016 Nmax=49,991 Nmin=49,975\n");
}

// Figures whose exact decimal ends in a 5 at the first digit dropped, and sizes
// just over a range's bound: shown as exact arithmetic rounds them, and the size
// with the digits that tell its range.
TEST(PasmirCalcText, RoundsExactHalvesAndTellsASizeFromTheBoundBesideIt) {
    struct Case {
        std::vector<std::string> arguments;
        std::string expectedLine;
    };
    const Case cases[] = {
        {{"2660", "F13/s18"}, "Luzy i wciski: Lmax=2.195 Wmax=34.11"},
        {{"6", "FG3/c17"}, "Luzy i wciski: Lmax=1.279 Lmin=0.076"},
        {{"560,429395", "H7"}, "Otwór: ES=+0.07 EI=0 T=0.07 Nmax=560.4994 Nmin=560.4294"},
        {{"50.00000001", "H7"}, "50.00000001 H7"},
        {{"50.00000001", "H7"}, "Otwór: ES=+0.03 EI=0 T=0.03 Nmax=50.03 Nmin=50"},
        {{"50", "H7"}, "50 H7"},
        {{"50.0000000", "H7"}, "50 H7"},
        {{"12,3456789", "js6"}, "12.3457 js6"},
        {{"30.0000001", "m"}, "30.0000001 m"},
        {{"29.9999999", "m"}, "30 m"},
        {{"0,50000004", "m"}, "0.5 m"},
        {{"0,49999996", "H7"}, "0.5 H7"},
    };
    for (const Case& c : cases) {
        const ProcessResult r = RunCalc(c.arguments);
        EXPECT_EQ(r.ExitStatus, 0) << c.arguments.front();
        EXPECT_NE(("\n" + r.Out).find("\n" + c.expectedLine + "\n"), std::string::npos)
            << c.arguments.front() << " " << c.arguments.back() << " gave\n" << r.Out;
    }
    const JsonValue v = ParseJson(RunCalc({"--json", "50.00000001", "H7"}).Out);
    EXPECT_EQ(v["size"].Text, "50.00000001");
    EXPECT_EQ(v["hole"]["upper"].Text, "0.03");
}

// The separator is the numeric category's, whatever the other categories say:
// one that names no installed locale must not take the comma away.
TEST(PasmirCalcText, TakesTheSeparatorFromTheNumericCategoryAlone) {
    CommaLocaleEnvironment comma;
    if (!comma.Available()) GTEST_SKIP() << "no locale with a decimal comma could be installed or compiled";
    std::vector<std::pair<std::string, std::string>> variables = comma.Variables();
    for (auto& [name, value] : variables) {
        if (name == "LC_ALL") name = "LC_NUMERIC";
    }
    variables.push_back({"LC_ALL", ""});
    variables.push_back({"LANG", "C.UTF-8"});
    for (const char* broken : {"LC_CTYPE", "LC_MESSAGES", "LC_TIME"}) {
        auto run = variables;
        run.push_back({broken, "xx_XX.NOT-INSTALLED"});
        const ProcessResult r = RunProcess(Calc, {"50.0", "g6"}, run);
        EXPECT_EQ(r.ExitStatus, 0) << broken;
        EXPECT_EQ(r.Out, "50 g6\nWałek: es=-0,009 ei=-0,025 T=0,016 Nmax=49,991 Nmin=49,975\n") << broken;
    }
}

// --- JSON ----------------------------------------------------------------------

void ExpectSide(const JsonValue& side, const std::string& cls, const std::vector<std::string>& numbers) {
    ASSERT_EQ(side.Type, JsonValue::Kind::Object);
    EXPECT_EQ(side.Order,
              (std::vector<std::string>{"class", "upper", "lower", "tolerance", "max", "min", "callout"}));
    EXPECT_EQ(side["class"].Text, cls);
    const char* names[] = {"upper", "lower", "tolerance", "max", "min"};
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        ASSERT_EQ(side[names[i]].Type, JsonValue::Kind::Number) << names[i];
        EXPECT_EQ(side[names[i]].Text, numbers[i]) << names[i];
    }
}

TEST(PasmirCalcJson, FitHasBothSidesAndTheFitCaptionsAsKeys) {
    const ProcessResult r = RunCalc({"--json", "50", "H7/g6"});
    ASSERT_EQ(r.ExitStatus, 0);
    const JsonValue v = ParseJson(r.Out);
    // A fit of two classes also gains its probable fit (σ = T/6 for each zone).
    EXPECT_EQ(v.Order, (std::vector<std::string>{"schema", "size", "hole", "shaft", "fit", "probable"}));
    EXPECT_EQ(v["schema"].Text, "2");
    EXPECT_EQ(v["probable"]["clearance_probability"].Number, 1.0);
    EXPECT_EQ(v["size"].Number, 50.0);
    ExpectSide(v["hole"], "H7", {"0.025", "0", "0.025", "50.025", "50"});
    ExpectSide(v["shaft"], "g6", {"-0.009", "-0.025", "0.016", "49.991", "49.975"});
    EXPECT_EQ(v["fit"].Order, (std::vector<std::string>{"Lmax", "Lmin", "clearance_min", "clearance_max"}));
    EXPECT_EQ(v["fit"]["Lmax"].Number, 0.05);
    EXPECT_EQ(v["fit"]["Lmin"].Number, 0.009);
    EXPECT_EQ(v["fit"]["clearance_min"].Text, "0.009");
    EXPECT_EQ(v["fit"]["clearance_max"].Text, "0.05");
}

TEST(PasmirCalcJson, InterferenceFitIsKeyedByTheInterferenceCaptions) {
    const ProcessResult r = RunCalc({"--json", "240", "H1/zc1"});
    ASSERT_EQ(r.ExitStatus, 0);
    const JsonValue v = ParseJson(r.Out);
    // The panel's keys keep their magnitudes, exactly (the panel shows 1,346
    // and 1,355); the clearances are signed.
    EXPECT_EQ(v["fit"].Order, (std::vector<std::string>{"Wmin", "Wmax", "clearance_min", "clearance_max"}));
    EXPECT_EQ(v["fit"]["Wmin"].Text, "1.3455");
    EXPECT_EQ(v["fit"]["Wmax"].Text, "1.3545");
    EXPECT_EQ(v["fit"]["clearance_min"].Text, "-1.3545");
    EXPECT_EQ(v["fit"]["clearance_max"].Text, "-1.3455");
    ExpectSide(v["shaft"], "zc1", {"1.3545", "1.35", "0.0045", "241.3545", "241.35"});
}

// As on the panel, a fit keeps the side that has a value: the object holds it
// and, last, the error that says why the rest is missing; the status tells the failure.
TEST(PasmirCalcJson, FitWithoutTheShaftsValueHoldsTheHoleAndTheError) {
    const ProcessResult r = RunCalc({"--json", "50", "H7/j9"});
    EXPECT_EQ(r.ExitStatus, 1);
    EXPECT_EQ(r.Err, "Brak wartosci\n");
    const JsonValue v = ParseJson(r.Out);
    EXPECT_EQ(v.Order, (std::vector<std::string>{"schema", "size", "hole", "error"}));
    ExpectSide(v["hole"], "H7", {"0.025", "0", "0.025", "50.025", "50"});
    EXPECT_EQ(v["error"]["code"].Text, "no-value");
    EXPECT_EQ(v["error"]["message"].Text, "Brak wartosci");
}

// The panel writes 5E-5; the JSON writes the exact number plainly, as it
// does the size typed.
TEST(PasmirCalcJson, TinySizeInScientificNotation) {
    const ProcessResult r = RunCalc({"--json", "0,00005", "H7"});
    ASSERT_EQ(r.ExitStatus, 0);
    const JsonValue v = ParseJson(r.Out);
    EXPECT_EQ(v["size"].Text, "0.00005");
    EXPECT_EQ(v["size"].Number, 5e-5);
    EXPECT_EQ(v["hole"]["min"].Text, "0.00005");
    EXPECT_EQ(v["hole"]["min"].Number, 5e-5);
    EXPECT_EQ(v["hole"]["max"].Number, 0.01005);
}

// Numbers keep the point under a comma locale and are exact, not rounded as
// the panel rounds them; the size is the one typed, with all its digits.
TEST(PasmirCalcJson, OneClassAndAGeneralClass) {
    CommaLocaleEnvironment comma;
    const auto environment = comma.Available() ? comma.Variables() : PointLocale;
    const ProcessResult single = RunProcess(Calc, {"--json", "12,3456789", "js6"}, environment);
    ASSERT_EQ(single.ExitStatus, 0);
    const JsonValue s = ParseJson(single.Out);
    EXPECT_EQ(s.Order, (std::vector<std::string>{"schema", "size", "shaft"}));
    EXPECT_EQ(s["size"].Text, "12.3456789");
    // Exactly the size typed plus the deviation (the panel shows 12,351179).
    ExpectSide(s["shaft"], "js6", {"0.0055", "-0.0055", "0.011", "12.3511789", "12.3401789"});

    const ProcessResult general = RunProcess(Calc, {"--json", "100", "c"}, environment);
    ASSERT_EQ(general.ExitStatus, 0);
    const JsonValue g = ParseJson(general.Out);
    EXPECT_EQ(g.Order, (std::vector<std::string>{"schema", "size", "general"}));
    ExpectSide(g["general"], "c", {"0.8", "-0.8", "1.6", "100.8", "99.2"});
}

// --- Exit statuses ----------------------------------------------------------------

struct StatusCase {
    std::vector<std::string> arguments;
    int status;
    std::string out;  // exact, or "*" for any
    std::string err;  // exact, or the beginning of it followed by "*"
};

std::ostream& operator<<(std::ostream& out, const StatusCase& c) {
    for (const std::string& a : c.arguments) out << '[' << a << ']';
    return out;
}

void ExpectText(const std::string& actual, const std::string& expected) {
    if (!expected.empty() && expected.back() == '*') {
        EXPECT_EQ(actual.substr(0, expected.size() - 1), expected.substr(0, expected.size() - 1));
    } else {
        EXPECT_EQ(actual, expected);
    }
}

class PasmirCalcStatus : public ::testing::TestWithParam<StatusCase> {};

TEST_P(PasmirCalcStatus, ExitsWithTheStatusAndTextOfTheOutcome) {
    const StatusCase& c = GetParam();
    const ProcessResult r = RunCalc(c.arguments);
    EXPECT_EQ(r.ExitStatus, c.status);
    ExpectText(r.Out, c.out);
    ExpectText(r.Err, c.err);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, PasmirCalcStatus,
    ::testing::Values(
        StatusCase{{"3150", "H7"}, 0, "3150 H7\nOtwór: ES=+0.21 EI=0 T=0.21 Nmax=3150.21 Nmin=3150\n", ""},
        StatusCase{{"3150,001", "H7"}, 1, "", "Brak wartosci lub błędna wartosc\n"},
        StatusCase{{"abc", "H7"}, 1, "", "Brak wartosci lub błędna wartosc\n"},
        // With --json a request without a result still answers one object, its error.
        StatusCase{{"--json", "0", "H7/g6"}, 1,
                   "{\"schema\": 2, \"error\": {\"code\": \"no-value\", \"message\": \"Brak wartosci lub błędna wartosc\"}}\n",
                   "Brak wartosci lub błędna wartosc\n"},
        StatusCase{{"0,3", "m"}, 1, "",
                   "Dla wymiarów nominalnych < 0,5 odchyłki graniczne są oznaczane indywidualnie\n"},
        StatusCase{{"-1", "m"}, 1, "", "Brak wartosci lub błędna wartosc\n"},
        StatusCase{{"4000,5", "v"}, 1, "", "Brak wartosci\n"},
        // A field without a value alone is the size message, as in the window's single-field mode.
        StatusCase{{"50", "J9"}, 1, "", "Brak wartosci lub błędna wartosc\n"},
        // A fit keeps the side that has a value and reports the other.
        StatusCase{{"50", "H7/j9"}, 1, "50 H7/j9\nOtwór: ES=+0.025 EI=0 T=0.025 Nmax=50.025 Nmin=50\n",
                   "Brak wartosci\n"},
        StatusCase{{"50", "J9/j9"}, 1, "", "Brak wartosci\nBrak wartosci\n"},
        StatusCase{{"--help"}, 0, "Usage: pasmir-calc [--json] SIZE CLASS\n*", ""},
        StatusCase{{"--version"}, 0, "pasmir-calc 2.0\n", ""},
        StatusCase{{}, 2, "", "pasmir-calc: a size and a class are needed\nTry 'pasmir-calc --help'.\n"},
        StatusCase{{"--xml", "50", "H7"}, 2, "", "pasmir-calc: unknown option '--xml'\n*"},
        StatusCase{{"50", "H7/G6"}, 2, "", "pasmir-calc: 'H7/G6' is not a class*"},
        StatusCase{{"50", "H19"}, 2, "", "pasmir-calc: 'H19' is not a class*"},
        StatusCase{{"50", "M"}, 2, "", "pasmir-calc: 'M' is not a class*"}));

// --- The data files beside the executable ----------------------------------------

TEST(PasmirCalcDataFiles, AreReadBesideTheRealExecutableWhateverTheWorkingDirectory) {
    TempDir dir;
    const fs::path program = CopyProgramInto(Calc, dir.Path() / "lib", true);
    fs::create_directories(dir.Path() / "bin");
    fs::create_symlink(program, dir.Path() / "bin" / "pasmir-calc");
    // Data files of another content in the working directory must not be read.
    WriteToleranceFile(dir.File("pasmir.dan"), {});
    const ProcessResult r =
        RunProcess((dir.Path() / "bin" / "pasmir-calc").string(), {"50", "H7/g6"}, PointLocale, dir.Path().string());
    EXPECT_EQ(r.ExitStatus, 0);
    EXPECT_EQ(r.Out, H7g6At50);
}

TEST(PasmirCalcDataFiles, MissingOrBrokenFileIsTheInputOutputErrorWithStatusOne) {
    TempDir dir;
    const fs::path program = CopyProgramInto(CalcForOwnFiles, dir.Path(), false);
    const ProcessResult missing = RunProcess(program.string(), {"50", "H7"}, PointLocale);
    EXPECT_EQ(missing.ExitStatus, 1);
    EXPECT_EQ(missing.Out, "");
    EXPECT_EQ(missing.Err, "File not found.\n");

    WriteToleranceFile(dir.File("pasmir.dan"), {});
    WriteGeneralFile(dir.File("t_ogolne.dan"), {});
    for (const char* classes : {"H7", "H7/g6", "m"}) {
        const ProcessResult empty = RunProcess(program.string(), {"50", classes}, PointLocale);
        EXPECT_EQ(empty.ExitStatus, 1) << classes;
        EXPECT_EQ(empty.Out, "") << classes;
        EXPECT_EQ(empty.Err, "Read beyond end of file.\n") << classes;
    }

    // The hole is found, the shaft's record is missing: the hole stays, as on the panel.
    WriteToleranceFile(dir.File("pasmir.dan"), {MakeToleranceRecord(1, 7, "H", 9, 25, 0)});
    const ProcessResult half = RunProcess(program.string(), {"50", "H7/g6"}, PointLocale);
    EXPECT_EQ(half.ExitStatus, 1);
    EXPECT_EQ(half.Out, "50 H7/g6\nOtwór: ES=+0.025 EI=0 T=0.025 Nmax=50.025 Nmin=50\n");
    EXPECT_EQ(half.Err, "Read beyond end of file.\n");
}

// --- Output that cannot be written ------------------------------------------

// A full disk must not pass for a result: every command, with or without the
// data files, exits 1 and says so.
TEST(PasmirCalcOutput, ThatCannotBeWrittenIsStatusOneWithAMessage) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full to write to";
    for (const char* arguments : {"50 H7/g6", "--json 50 m", "--help", "--version"}) {
        const ProcessResult r =
            RunProcess("/bin/sh", {"-c", "\"$0\" " + std::string(arguments) + " >/dev/full", Calc}, PointLocale);
        EXPECT_EQ(r.ExitStatus, 1) << arguments;
        EXPECT_EQ(r.Err, "pasmir-calc: cannot write the result\n") << arguments;
    }
}

}  // namespace
