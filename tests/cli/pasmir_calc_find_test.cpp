// pasmir-calc --find run as a process: its lines and JSON object, the objects of
// each fit being those --json writes for that fit, the exit statuses of a found
// fit, of none (with the misses), of a failing data file and of every usage error.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/json_reader.h"
#include "support/comma_locale.h"
#include "support/fixture_files.h"
#include "support/run_process.h"

namespace {

// PASMIR_CALC has to be defined by the build as a string literal that names the program to run.
const std::string Calc = PASMIR_CALC;
// LC_ALL overrides LANG and the other LC_ variables, so the expected decimal points don't depend
// on the locale of whoever runs the tests.
const std::vector<std::pair<std::string, std::string>> PointLocale{{"LC_ALL", "C.UTF-8"}};

ProcessResult RunCalc(const std::vector<std::string>& arguments) { return RunProcess(Calc, arguments, PointLocale); }

// Only text ended by a newline counts as a line: "a\nb" gives just "a", and empty text gives an
// empty vector. Output that lost its last newline therefore comes out one line short.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

TEST(PasmirCalcFind, ListsTheFitsInOrderWithThePanelsCaptions) {
    // The order runs from the fit that fills the window to narrower ones: H7/g6 spans 0.041 mm,
    // the whole window, H6/g5 0.027 and H5/g4 0.018. The output is compared whole, so a heading or
    // an added miss would fail too.
    const ProcessResult r = RunCalc({"--find", "50", "0.009", "0.050", "--system", "hole", "--limit", "3"});
    EXPECT_EQ(r.ExitStatus, 0);
    EXPECT_EQ(r.Out,
              "H7/g6  Lmin=0.009 Lmax=0.05  (recommended)\n"
              "H6/g5  Lmin=0.009 Lmax=0.036  (recommended)\n"
              "H5/g4  Lmin=0.009 Lmax=0.027  (recommended)\n");
    EXPECT_EQ(r.Err, "");
}

TEST(PasmirCalcFind, AllGradesSearchesEveryGradePairAndGoesWithFindAlone) {
    // 40 mm, 0,020..0,050 hole-basis: by default only sensible grade pairs,
    // with the nearest recommended misses beside the one fit.
    const ProcessResult sensible = RunCalc({"--find", "40", "0.020", "0.050", "--system", "hole"});
    EXPECT_EQ(sensible.ExitStatus, 0);
    // H4/f6 has clearances of 0.025 to 0.048 and lies inside the window, so only the choice of
    // grade pairs can keep it out of this list.
    EXPECT_EQ(sensible.Out.find("H4/f6"), std::string::npos) << sensible.Out;
    // The largest clearance of 0.057 exceeds the window by 0.007, which makes this a miss. Misses
    // listed beside a fit leave the status at 0.
    EXPECT_NE(sensible.Out.find("H6/f6  Lmin=0.025 Lmax=0.057  (miss, recommended)\n"), std::string::npos);
    // Limit 0 lifts the cap, so the two "other" fits looked for below can't be missing merely
    // because they stand too far down the list.
    const ProcessResult every = RunCalc({"--find", "40", "0.020", "0.050", "--system", "hole", "--all-grades", "--limit", "0"});
    EXPECT_EQ(every.ExitStatus, 0);
    EXPECT_NE(every.Out.find("H4/f6  Lmin=0.025 Lmax=0.048  (other)\n"), std::string::npos) << every.Out;
    EXPECT_NE(every.Out.find("H1/f6  Lmin=0.025 Lmax=0.0425  (other)\n"), std::string::npos) << every.Out;
    const ProcessResult alone = RunCalc({"--all-grades", "50", "H7"});
    EXPECT_EQ(alone.ExitStatus, 2);
    EXPECT_NE(alone.Err.find("--all-grades"), std::string::npos) << alone.Err;
    // The option is a plain switch. The "=value" form that --system and --limit accept is a usage
    // error here.
    const ProcessResult valued = RunCalc({"--find", "40", "0.02", "0.05", "--all-grades=yes"});
    EXPECT_EQ(valued.ExitStatus, 2);
}

TEST(PasmirCalcFind, InterferenceTakesTheInterferenceCaptions) {
    // H7/s6 at 50 mm: an interference of 0,018 to 0,059 mm.
    const ProcessResult r = RunCalc({"--find", "50", "-0,059", "-0,018", "--system=hole", "--limit=1"});
    EXPECT_EQ(r.ExitStatus, 0);
    EXPECT_EQ(r.Out, "H7/s6  Wmax=0.059 Wmin=0.018  (recommended)\n");
}

TEST(PasmirCalcFind, TakesTheDecimalSeparatorFromTheLocale) {
    CommaLocaleEnvironment comma;
    if (!comma.Available()) GTEST_SKIP() << "no locale with a decimal comma could be installed or compiled";
    // RunCalc would force the point locale, so the program is started directly. One argument has a
    // comma and the other a point: both are read, while the output uses the locale's comma
    // throughout.
    const ProcessResult r = RunProcess(Calc, {"--find", "50", "0,009", "0.05", "--system", "hole", "--limit", "1"},
                                       comma.Variables());
    EXPECT_EQ(r.ExitStatus, 0);
    EXPECT_EQ(r.Out, "H7/g6  Lmin=0,009 Lmax=0,05  (recommended)\n");
}

TEST(PasmirCalcFind, LimitZeroListsEveryFitAndTheDefaultIsTen) {
    const ProcessResult all = RunCalc({"--find", "50", "0.009", "0.05", "--limit", "0"});
    const ProcessResult some = RunCalc({"--find", "50", "0.009", "0.05"});
    EXPECT_EQ(some.ExitStatus, 0);
    const std::vector<std::string> allLines = Lines(all.Out);
    const std::vector<std::string> someLines = Lines(some.Out);
    ASSERT_EQ(someLines.size(), 10u);
    // With ten fits or fewer in the full list, the default limit would cut nothing and the
    // comparison below would prove nothing. These size checks must also stop the test, because
    // begin() + 10 is not valid on a shorter vector.
    ASSERT_GT(allLines.size(), 10u);
    EXPECT_EQ(std::vector<std::string>(allLines.begin(), allLines.begin() + 10), someLines);
}

TEST(PasmirCalcFind, NoFitListsTheNearestMissesWithStatusOne) {
    // A window of 1 um: no fit of ISO 286 at 50 mm is that narrow.
    const ProcessResult r = RunCalc({"--find", "50", "0.01", "0.011", "--limit", "3"});
    // Status 1 tells a script that nothing fits, although standard output still holds lines. The
    // explanation goes to standard error, which keeps the list itself free of prose.
    EXPECT_EQ(r.ExitStatus, 1);
    const std::vector<std::string> lines = Lines(r.Out);
    ASSERT_EQ(lines.size(), 3u);
    for (const std::string& line : lines) EXPECT_NE(line.find("(miss, "), std::string::npos) << line;
    EXPECT_EQ(r.Err, "No fit has its clearance within the window; the nearest misses are listed.\n");
}

// The hole's and shaft's objects of pasmir-calc --json SIZE FIT.
std::string SideObjectText(const JsonValue& side) {
    std::string text = side["class"].Text;
    for (const char* name : {"upper", "lower", "tolerance", "max", "min"}) text += " " + side[name].Text;
    return text;
}

TEST(PasmirCalcFind, JsonHoldsTheQueryAndEachFitWithTheObjectsOfItsOwnComputation) {
    const ProcessResult r = RunCalc({"--json", "--find", "50", "0.009", "0.05", "--system", "both", "--limit", "4"});
    EXPECT_EQ(r.ExitStatus, 0);
    const JsonValue json = ParseJson(r.Out);
    // The order of the keys is checked along with their names, so adding, renaming or moving a key
    // means changing this list.
    EXPECT_EQ(json.Order, (std::vector<std::string>{"schema", "size", "min", "max", "system", "fits", "misses"}));
    EXPECT_EQ(json["size"].Text, "50");
    EXPECT_EQ(json["min"].Text, "0.009");
    EXPECT_EQ(json["max"].Text, "0.05");
    EXPECT_EQ(json["system"].Text, "both");
    ASSERT_EQ(json["fits"].Type, JsonValue::Kind::Array);
    ASSERT_EQ(json["fits"].Items.size(), 4u);
    EXPECT_TRUE(json["misses"].Items.empty());
    for (const auto& item : json["fits"].Items) {
        const JsonValue& fit = item;
        EXPECT_EQ(fit.Order, (std::vector<std::string>{"fit", "group", "clearance_min", "clearance_max", "hole",
                                                       "shaft"}));
        EXPECT_EQ(fit["group"].Text, "recommended") << fit["fit"].Text;
        // The fit's name is passed back as an argument for the same size, which makes the
        // program's own single-fit result the reference instead of figures copied into the test.
        // Each listed fit costs one more process, four with this limit.
        const ProcessResult single = RunCalc({"--json", "50", fit["fit"].Text});
        ASSERT_EQ(single.ExitStatus, 0) << fit["fit"].Text;
        const JsonValue own = ParseJson(single.Out);
        EXPECT_EQ(SideObjectText(fit["hole"]), SideObjectText(own["hole"]));
        EXPECT_EQ(SideObjectText(fit["shaft"]), SideObjectText(own["shaft"]));
        // Signed clearances: the smallest is the fit line's Lmin here.
        EXPECT_EQ(fit["clearance_min"].Text, own["fit"]["Lmin"].Text) << fit["fit"].Text;
        EXPECT_EQ(fit["clearance_max"].Text, own["fit"]["Lmax"].Text) << fit["fit"].Text;
    }
    // Both fits run from 0.009 to 0.05 and fill the window equally, one on the shaft basis and one
    // on the hole basis. These two lines fix which of them comes first.
    EXPECT_EQ(json["fits"].Items[0]["fit"].Text, "G7/h6");
    EXPECT_EQ(json["fits"].Items[1]["fit"].Text, "H7/g6");
}

TEST(PasmirCalcFind, JsonOfNoFitHoldsTheMissesWithTheirDistance) {
    const ProcessResult r = RunCalc({"--json", "--find", "50", "-0.06", "-0.059", "--system", "hole", "--limit", "2"});
    EXPECT_EQ(r.ExitStatus, 1);
    const JsonValue json = ParseJson(r.Out);
    EXPECT_TRUE(json["fits"].Items.empty());
    ASSERT_EQ(json["misses"].Items.size(), 2u);
    const JsonValue& nearest = json["misses"].Items[0];
    // A miss has the keys of a fit plus "distance", placed between the clearances and the hole.
    EXPECT_EQ(nearest.Order, (std::vector<std::string>{"fit", "group", "clearance_min", "clearance_max", "distance",
                                                       "hole", "shaft"}));
    ASSERT_EQ(nearest["distance"].Type, JsonValue::Kind::Number);
    EXPECT_GT(nearest["distance"].Number, 0.0);
    // Nearest first; equal distances are allowed.
    EXPECT_LE(nearest["distance"].Number, json["misses"].Items[1]["distance"].Number);
    // Signed: an interference is negative.
    EXPECT_LT(nearest["clearance_min"].Number, 0.0);
}

TEST(PasmirCalcFind, AFailingDataFileIsItsMessageWithStatusOne) {
    TempDir dir;
    // The copy runs from a temporary directory, where the search finds no data file. Its arguments
    // are valid, so the status is 1 and not the 2 of a usage error.
    const auto program = CopyProgramInto(Calc, dir.Path(), false);
    const ProcessResult missing = RunProcess(program.string(), {"--find", "50", "0", "0.1"}, PointLocale);
    EXPECT_EQ(missing.ExitStatus, 1);
    EXPECT_EQ(missing.Out, "");
    EXPECT_EQ(missing.Err, "File not found.\n");
    // Asked for JSON, the failure is also its error object, as for every command.
    const ProcessResult json = RunProcess(program.string(), {"--json", "--find", "50", "0", "0.1"}, PointLocale);
    EXPECT_EQ(json.ExitStatus, 1);
    EXPECT_EQ(json.Out, "{\"schema\": 2, \"error\": {\"code\": \"data-file\", \"message\": \"File not found.\"}}\n");
    EXPECT_EQ(json.Err, "File not found.\n");
}

// --- The documentation --------------------------------------------------------

std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Splits at runs of white space and knows nothing of shell quoting, so a documented command must
// not rely on quotes.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// A documented run of --find: the command's arguments and the lines it shows.
struct Example {
    std::vector<std::string> arguments;
    std::string output;
};

// The README shows it indented by four spaces, "$ pasmir-calc --find ..." and
// then its output up to the first line that is not indented.
Example ReadmeExample(const std::string& readme) {
    Example example;
    const std::string prompt = "    $ pasmir-calc --find ";
    std::istringstream in(readme);
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        if (!inside && line.compare(0, prompt.size(), prompt) == 0) {
            // Skips the four spaces and "$ " (6 characters) and the program's name (11). What is
            // left starts with " --find", and Words drops the space.
            std::vector<std::string> words = Words(line.substr(6 + std::string("pasmir-calc").size()));
            example.arguments = words;
            inside = true;
        } else if (inside) {
            // An empty line is shorter than the indent and ends the example too.
            if (line.compare(0, 4, "    ") != 0) break;
            // getline removed the newline; it is put back so that the text can equal the program's
            // output byte for byte.
            example.output += line.substr(4) + "\n";
        }
    }
    return example;
}

// The manual page shows it between .nf and .fi, with the minus signs escaped.
Example ManPageExample(const std::string& page) {
    Example example;
    std::istringstream in(page);
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        std::string plain;
        for (std::size_t i = 0; i < line.size(); ++i) {
            // Drops a backslash only in front of a minus, turning "\-\-find" into "--find". Other
            // escapes stay and would show up as a difference in the output.
            if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '-') continue;
            plain += line[i];
        }
        // rfind from position 0 can match only at the start of the line, so it serves as a prefix
        // test.
        if (!inside && plain.rfind("$ pasmir-calc --find ", 0) == 0) {
            example.arguments = Words(plain.substr(std::string("$ pasmir-calc ").size()));
            inside = true;
        } else if (inside) {
            if (plain == ".fi") break;
            example.output += plain + "\n";
        }
    }
    return example;
}

TEST(PasmirCalcFindDocumentation, TheReadmeAndTheManualPageShowWhatTheCommandPrints) {
    const std::string source = std::string(PASMIR_DATA_DIR) + "/..";
    for (const Example& example : {ReadmeExample(ReadText(source + "/README.md")),
                                   ManPageExample(ReadText(source + "/packaging/pasmir-calc.1"))}) {
        // Stops before the program is run with no arguments when the file, or the prompt looked
        // for in it, is not found.
        ASSERT_FALSE(example.arguments.empty()) << "no example of --find";
        ASSERT_FALSE(example.output.empty());
        const ProcessResult r = RunCalc(example.arguments);
        EXPECT_EQ(r.ExitStatus, 0);
        // A change to the printed lines has to be carried into both documents, and their examples
        // must show a search that finds a fit, since status 0 is required.
        EXPECT_EQ(r.Out, example.output);
    }
}

TEST(PasmirCalcFindDocumentation, TheHelpNamesTheCommandAndItsOptions) {
    const ProcessResult r = RunCalc({"--help"});
    EXPECT_NE(r.Out.find("pasmir-calc [--json] --find SIZE MIN MAX [--system hole|shaft|both] [--limit N] [--all-grades]\n"),
              std::string::npos);
    // The two spaces in front and the one behind match the entry in the option list; the synopsis
    // has "[--limit N]" and can't satisfy this.
    EXPECT_NE(r.Out.find("  --limit N "), std::string::npos);
}

struct UsageCase {
    std::vector<std::string> arguments;
    std::string message;  // after "pasmir-calc: "
};

// GoogleTest prints a parameter through this operator when a case fails. The brackets keep the
// arguments apart, as in [--find][50][0].
std::ostream& operator<<(std::ostream& out, const UsageCase& c) {
    for (const std::string& a : c.arguments) out << '[' << a << ']';
    return out;
}

class PasmirCalcFindUsage : public ::testing::TestWithParam<UsageCase> {};

TEST_P(PasmirCalcFindUsage, IsStatusTwoWithAClearMessage) {
    const ProcessResult r = RunCalc(GetParam().arguments);
    EXPECT_EQ(r.ExitStatus, 2);
    EXPECT_EQ(r.Out, "");
    // The message is compared whole, with the program's name before it and the hint after it, so
    // each case lists only the part that differs.
    EXPECT_EQ(r.Err, "pasmir-calc: " + GetParam().message + "\nTry 'pasmir-calc --help'.\n");
}

// Messages repeat a value as it was typed, so '0,4' keeps its comma. The sizes 0,4 and 3150.01 lie
// just outside either end of the range, and "-1" after --limit is taken as its value, not as
// another option. The last case is an ordinary size and class that fails only because of --limit.
INSTANTIATE_TEST_SUITE_P(
    Errors, PasmirCalcFindUsage,
    ::testing::Values(
        UsageCase{{"--find", "50", "0.05", "0.01"}, "the smallest clearance '0.05' is greater than the largest '0.01'"},
        UsageCase{{"--find", "0,4", "0", "0.1"}, "the size '0,4' lies outside 0.5 to 3150 mm"},
        UsageCase{{"--find", "3150.01", "0", "0.1"}, "the size '3150.01' lies outside 0.5 to 3150 mm"},
        UsageCase{{"--find", "50", "0", "0.1", "--system", "holes"}, "'holes' is not a system: hole, shaft or both"},
        UsageCase{{"--find", "50", "0", "0.1", "--system"}, "--system needs a value"},
        UsageCase{{"--find", "50", "0", "0.1", "--limit", "-1"}, "'-1' is not a limit: a whole number, 0 for every fit"},
        UsageCase{{"--find", "50", "zero", "0.1"}, "'zero' is not a number"},
        UsageCase{{"--find", "50", "0"}, "--find needs a size and the smallest and largest clearance: --find SIZE MIN MAX"},
        UsageCase{{"50", "H7", "--limit", "3"}, "--system, --limit and --all-grades go with --find"}));

}  // namespace
