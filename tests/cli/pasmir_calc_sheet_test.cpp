// pasmir-calc's results for a drawing: the callout lines (--callout and the
// JSON's "callout"), and the sheet of results written by --output with no
// display, whole or not at all, by a module that plain calls never load.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cli/json_reader.h"
#include "support/comma_locale.h"
#include "support/fixture_files.h"
#include "support/run_process.h"

namespace fs = std::filesystem;

namespace {

const std::string Calc = PASMIR_CALC;
const std::vector<std::pair<std::string, std::string>> PointLocale{{"LC_ALL", "C.UTF-8"}};

ProcessResult RunCalc(const std::vector<std::string>& arguments) { return RunProcess(Calc, arguments, PointLocale); }

// With no environment at all: no display, no locale, no home.
ProcessResult RunBare(const std::string& program, std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"-i", program});
    return RunProcess("/usr/bin/env", arguments);
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> FilesIn(const fs::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// --- callout ---------------------------------------------------------------------

struct CalloutCase {
    std::vector<std::string> arguments;
    int status;
    std::string out;
    std::string err;
};

void PrintTo(const CalloutCase& c, std::ostream* os) {
    for (const std::string& a : c.arguments) *os << a << ' ';
}

class Callouts : public ::testing::TestWithParam<CalloutCase> {};

TEST_P(Callouts, PrintsOneLinePerSideShown) {
    const CalloutCase& c = GetParam();
    std::vector<std::string> arguments{"--callout"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const ProcessResult r = RunCalc(arguments);
    EXPECT_EQ(r.ExitStatus, c.status);
    EXPECT_EQ(r.Out, c.out);
    EXPECT_EQ(r.Err, c.err);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Callouts,
    ::testing::Values(
        CalloutCase{{"50", "H7/g6"}, 0, "\u00d850 H7 (+0.025/0)\n\u00d850 g6 (-0.009/-0.025)\n", ""},
        CalloutCase{{"50", "h6"}, 0, "\u00d850 h6 (0/-0.016)\n", ""},
        CalloutCase{{"240", "H1/zc1"}, 0, "\u00d8240 H1 (+0.0045/0)\n\u00d8240 zc1 (+1.3545/+1.35)\n", ""},
        CalloutCase{{"12,3456789", "js6"}, 0, "\u00d812.3456789 js6 (+0.0055/-0.0055)\n", ""},
        CalloutCase{{"123.4567", "h7"}, 0, "\u00d8123.4567 h7 (0/-0.04)\n", ""},
        CalloutCase{{"100", "c"}, 0, "100 \u00b10.8\n", ""},
        // The side with a value, as the panel keeps it, and the message.
        CalloutCase{{"50", "H7/j9"}, 1, "\u00d850 H7 (+0.025/0)\n", "Brak wartosci\n"},
        CalloutCase{{"0", "H7"}, 1, "", "Brak wartosci lub błędna wartosc\n"}));

TEST(PasmirCalcCallout, TakesTheDecimalSeparatorFromTheLocale) {
    CommaLocaleEnvironment comma;
    if (!comma.Available()) GTEST_SKIP() << "no locale with a decimal comma could be installed or compiled";
    const ProcessResult r = RunProcess(Calc, {"--callout", "50", "H7/g6"}, comma.Variables());
    EXPECT_EQ(r.ExitStatus, 0);
    EXPECT_EQ(r.Out, "\u00d850 H7 (+0,025/0)\n\u00d850 g6 (-0,009/-0,025)\n");
}

TEST(PasmirCalcCallout, JsonHasTheCalloutOfEachSideWithAPoint) {
    CommaLocaleEnvironment comma;
    const auto environment = comma.Available() ? comma.Variables() : PointLocale;
    const JsonValue fit = ParseJson(RunProcess(Calc, {"--json", "50", "H7/g6"}, environment).Out);
    EXPECT_EQ(fit["hole"]["callout"].Text, "\u00d850 H7 (+0.025/0)");
    EXPECT_EQ(fit["shaft"]["callout"].Text, "\u00d850 g6 (-0.009/-0.025)");
    const JsonValue general = ParseJson(RunProcess(Calc, {"--json", "100", "c"}, environment).Out);
    EXPECT_EQ(general["general"]["callout"].Text, "100 \u00b10.8");
}

TEST(PasmirCalcCallout, UsageErrors) {
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--json", "--callout", "50", "H7"},
                                                      {"50", "H7", "--output"}, {"--output", "", "50", "H7"}}) {
        const ProcessResult r = RunCalc(arguments);
        EXPECT_EQ(r.ExitStatus, 2) << arguments.front();
        // A command line that asks for JSON gets its usage error as JSON too.
        if (arguments.front() == "--json") {
            EXPECT_EQ(ParseJson(r.Out)["error"]["code"].Text, "usage");
        } else {
            EXPECT_EQ(r.Out, "");
        }
        EXPECT_NE(r.Err.find("Try 'pasmir-calc --help'"), std::string::npos);
    }
}

// --- the sheet ---------------------------------------------------------------------

std::uint32_t BigEndian(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes.at(at + i));
    return value;
}

TEST(PasmirCalcOutput, WritesEachFormatWithNoDisplayAndPrintsNothing) {
    TempDir dir;
    for (const char* name : {"sheet.png", "sheet.svg", "sheet.pdf", "SHEET.PNG"}) {
        const ProcessResult r = RunBare(Calc, {"--output", dir.File(name), "50", "H7/g6"});
        EXPECT_EQ(r.ExitStatus, 0) << name << ": " << r.Err;
        EXPECT_EQ(r.Out, "") << name;
        EXPECT_EQ(r.Err, "") << name;
    }
    const std::string png = ReadFile(dir.File("sheet.png"));
    ASSERT_GE(png.size(), 24u);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    // The diagram area of the window is 293 pixels wide and 256 high; the
    // figures' lines stand above it.
    EXPECT_GE(BigEndian(png, 16), 293u);
    EXPECT_GT(BigEndian(png, 20), 256u);
    EXPECT_EQ(ReadFile(dir.File("SHEET.PNG")), png);

    const ProcessResult xml = RunProcess("/usr/bin/xmllint", {"--noout", dir.File("sheet.svg")});
    EXPECT_EQ(xml.ExitStatus, 0) << xml.Err;
    const ProcessResult info = RunProcess("/usr/bin/pdfinfo", {dir.File("sheet.pdf")});
    EXPECT_EQ(info.ExitStatus, 0) << info.Err;
    EXPECT_NE(info.Out.find("\nPages:           1\n"), std::string::npos) << info.Out;
    const ProcessResult text = RunProcess("/usr/bin/pdftotext", {dir.File("sheet.pdf"), "-"});
    for (const char* figure : {"50 H7/g6", "ES=+0.025", "ei=-0.025", "Lmax=0.05", "Lmin=0.009",
                               "wym. nomin. = 50", "-0.009"})
        EXPECT_NE(text.Out.find(figure), std::string::npos) << figure << " in\n" << text.Out;
    // The leftovers of an atomic write would lie beside the files.
    EXPECT_EQ(FilesIn(dir.Path()), (std::vector<std::string>{"SHEET.PNG", "sheet.pdf", "sheet.png", "sheet.svg"}));
}

TEST(PasmirCalcOutput, WithJsonOrCalloutAlsoPrintsThem) {
    TempDir dir;
    const ProcessResult r = RunCalc({"--callout", "--output", dir.File("s.png"), "50", "H7"});
    EXPECT_EQ(r.ExitStatus, 0) << r.Err;
    EXPECT_EQ(r.Out, "\u00d850 H7 (+0.025/0)\n");
    EXPECT_TRUE(fs::exists(dir.File("s.png")));
}

// A file that cannot be written: exit status 1, a message naming it, and no
// file (or the older one as it was).
TEST(PasmirCalcOutput, UnwritableFileFailsAndLeavesNoHalfFile) {
    TempDir dir;
    fs::create_directory(dir.File("in the way.png"));
    struct Case {
        std::string path;
        std::string reason;
    };
    for (const Case& c : {Case{dir.File("in the way.png"), "directory"},
                          Case{dir.File("missing/sheet.png"), "No such file"},
                          Case{dir.File("sheet.txt"), ".svg, .png or .pdf"}}) {
        const ProcessResult r = RunCalc({"--output", c.path, "50", "H7"});
        EXPECT_EQ(r.ExitStatus, 1) << c.path;
        EXPECT_EQ(r.Err.rfind("pasmir-calc: cannot write " + c.path + ": ", 0), 0u) << r.Err;
        EXPECT_NE(r.Err.find(c.reason), std::string::npos) << r.Err;
    }
    EXPECT_EQ(FilesIn(dir.Path()), std::vector<std::string>{"in the way.png"});
    EXPECT_TRUE(fs::is_empty(dir.File("in the way.png")));

    // Nothing to draw: no file.
    const ProcessResult none = RunCalc({"--output", dir.File("none.png"), "0", "H7"});
    EXPECT_EQ(none.ExitStatus, 1);
    EXPECT_FALSE(fs::exists(dir.File("none.png")));
}

// The disk fills up in the middle of the file (a file size limit stands in for
// it): the older file keeps its contents and no temporary file is left.
TEST(PasmirCalcOutput, FailedWriteKeepsTheOlderFile) {
    TempDir dir;
    const std::string path = dir.File("sheet.pdf");
    { std::ofstream(path) << "older sheet"; }
    const ProcessResult r = RunProcess("/bin/sh", {"-c", "trap '' XFSZ; ulimit -f 2; exec \"$0\" \"$@\"", Calc,
                                                   "--output", path, "50", "H7/g6"});
    EXPECT_EQ(r.ExitStatus, 1);
    EXPECT_EQ(r.Err.rfind("pasmir-calc: cannot write " + path + ": ", 0), 0u) << r.Err;
    EXPECT_EQ(ReadFile(path), "older sheet");
    EXPECT_EQ(FilesIn(dir.Path()), std::vector<std::string>{"sheet.pdf"});

    // Without the limit the same call replaces it.
    ASSERT_EQ(RunCalc({"--output", path, "50", "H7/g6"}).ExitStatus, 0);
    EXPECT_EQ(ReadFile(path).substr(0, 5), "%PDF-");
}

// The dynamic loader's own account of the libraries it loads.
std::string LoadedLibraries(const std::vector<std::string>& arguments) {
    return RunProcess(Calc, arguments, {{"LD_DEBUG", "libs"}, {"LC_ALL", "C.UTF-8"}}).Err;
}

TEST(PasmirCalcOutput, OnlyOutputLoadsQt) {
    TempDir dir;
    for (const std::vector<std::string>& plain : {std::vector<std::string>{"50", "H7/g6"},
                                                  {"--json", "50", "H7/g6"}, {"--callout", "50", "H7"}})
        EXPECT_EQ(LoadedLibraries(plain).find("libQt6"), std::string::npos) << plain.front();
    const std::string drawing = LoadedLibraries({"--output", dir.File("s.png"), "50", "H7"});
    EXPECT_NE(drawing.find("pasmir-sheet.so"), std::string::npos);
    EXPECT_NE(drawing.find("libQt6Gui"), std::string::npos);
}

// The module is the one beside the executable: neither the working directory
// nor the library path lends one to a copy that has none beside it.
TEST(PasmirCalcOutput, FindsTheModuleBesideTheExecutableOnly) {
    TempDir dir;
    const fs::path copy = CopyProgramInto(Calc, dir.Path() / "alone", true);
    const std::string built = fs::path(Calc).parent_path().string();
    const ProcessResult r = RunProcess(copy.string(), {"--output", dir.File("s.png"), "50", "H7"},
                                       {{"LD_LIBRARY_PATH", built}, {"LC_ALL", "C.UTF-8"}}, built);
    EXPECT_EQ(r.ExitStatus, 1);
    EXPECT_NE(r.Err.find("cannot load the drawing module"), std::string::npos) << r.Err;
    EXPECT_FALSE(fs::exists(dir.File("s.png")));

    fs::create_directory(dir.Path() / "alone" / "modules");
    fs::copy_file(fs::path(built) / "modules" / "pasmir-sheet.so", dir.Path() / "alone" / "modules" / "pasmir-sheet.so");
    const ProcessResult beside = RunBare(copy.string(), {"--output", dir.File("s.png"), "50", "H7"});
    EXPECT_EQ(beside.ExitStatus, 0) << beside.Err;
    EXPECT_TRUE(fs::exists(dir.File("s.png")));
}

}  // namespace
