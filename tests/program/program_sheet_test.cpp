// The real program saving and printing the sheet, driven by the preloaded
// sheet hook (tests/support/sheet_hook.cpp): the module that does it is loaded
// at the first "Zapisz…", from beside the program only, and a program without
// it says so in its error box instead of asking for a file or a printer.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/fixture_files.h"
#include "support/run_process.h"

namespace fs = std::filesystem;

namespace {

const fs::path Built = fs::path(PASMIR_PROGRAM).parent_path();
const fs::path BuiltModule = Built / "modules" / "pasmir-window-sheet.so";

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The program under the hook, saving to `saveAs`; what it showed, line by line.
ProcessResult RunHooked(const fs::path& program, const fs::path& saveAs,
                        std::vector<std::pair<std::string, std::string>> environment = {},
                        const std::string& workingDirectory = {}) {
    environment.insert(environment.end(), {{"QT_QPA_PLATFORM", "offscreen"},
                                           {"LC_ALL", "C.UTF-8"},
                                           {"LD_PRELOAD", PASMIR_SHEET_HOOK},
                                           {"PASMIR_HOOK_SAVE_AS", saveAs.string()}});
    return RunProcess(program.string(), {}, environment, workingDirectory);
}

bool Has(const std::string& out, const std::string& line) { return out.find(line + "\n") != std::string::npos; }

TEST(ProgramSheet, LoadsItsModuleAtTheFirstSaveAndWritesTheCommandLinesSheet) {
    TempDir dir;
    const fs::path png = dir.Path() / "sheet.png";
    const ProcessResult run = RunHooked(PASMIR_PROGRAM, png);
    ASSERT_EQ(run.ExitStatus, 0) << run.Out << run.Err;
    // Nothing of saving or printing is loaded while the window starts.
    EXPECT_TRUE(Has(run.Out, "at start: none")) << run.Out;
    EXPECT_TRUE(Has(run.Out, "save dialog: Zapisz wyniki")) << run.Out;
    EXPECT_TRUE(Has(run.Out, "print dialog: Drukuj wyniki")) << run.Out;
    EXPECT_TRUE(Has(run.Out, "at end: libQt6PrintSupport libQt6Svg pasmir-window-sheet.so")) << run.Out;
    EXPECT_EQ(run.Out.find("box:"), std::string::npos) << run.Out;

    const fs::path calc = dir.Path() / "calc.png";
    const ProcessResult written =
        RunProcess(PASMIR_CALC, {"--output", calc.string(), "50", "H7/g6"}, {{"LC_ALL", "C.UTF-8"}});
    ASSERT_EQ(written.ExitStatus, 0) << written.Err;
    const std::string saved = ReadFile(png);
    EXPECT_EQ(saved.substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(saved, ReadFile(calc));
}

// A copy of the program with no module beside it, or with one that is not the
// window's, or the window's of an older build, whose calls were others:
// neither the working directory nor the library path lends it the built one.
// Both items say why they cannot work, and ask nothing.
TEST(ProgramSheet, WithoutItsModuleSaysSoInTheErrorBox) {
    struct Case {
        const char* name;
        fs::path moduleBeside;     // copied in as modules/pasmir-window-sheet.so; empty: none
        bool lendTheBuiltOne;      // run from the build directory, with it on the library path
        const char* why;
        // What of the sheet's libraries is loaded at the end. pasmir-calc's
        // module opens, and stays loaded with the SVG library it links,
        // though it has no entry point for the window; print support is never
        // loaded.
        const char* atEnd;
    };
    const Case cases[] = {
        {"no module", {}, false, "cannot open shared object file", "none"},
        {"the built one elsewhere", {}, true, "cannot open shared object file", "none"},
        {"pasmir-calc's module", Built / "modules" / "pasmir-sheet.so", false,
         "has no entry point pasmir_window_sheet_v2", "libQt6Svg pasmir-window-sheet.so"},
        {"an older build's module", PASMIR_OLDER_WINDOW_SHEET_MODULE, false,
         "has no entry point pasmir_window_sheet_v2", "pasmir-window-sheet.so"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path copy = CopyProgramInto(PASMIR_PROGRAM, dir.Path() / "alone", true);
        const fs::path module = dir.Path() / "alone" / "modules" / "pasmir-window-sheet.so";
        if (!c.moduleBeside.empty()) {
            fs::create_directory(module.parent_path());
            fs::copy_file(c.moduleBeside, module);
        }
        std::vector<std::pair<std::string, std::string>> environment;
        if (c.lendTheBuiltOne) environment.emplace_back("LD_LIBRARY_PATH", (Built / "modules").string());
        const fs::path png = dir.Path() / "sheet.png";
        const ProcessResult run = RunHooked(copy, png, environment, c.lendTheBuiltOne ? Built.string() : "");
        ASSERT_EQ(run.ExitStatus, 0) << run.Out << run.Err;
        for (const char* action : {"zapisać", "wydrukować"}) {
            const std::string box = std::string("box: Nie można ") + action +
                                    " wyników: nie można wczytać modułu zapisu i wydruku (" + module.string();
            const std::size_t at = run.Out.find(box);
            ASSERT_NE(at, std::string::npos) << box << "\nin\n" << run.Out;
            const std::string line = run.Out.substr(at, run.Out.find('\n', at) - at);
            EXPECT_NE(line.find(c.why), std::string::npos) << line;
            EXPECT_EQ(line.substr(line.size() - 2), ").") << line;
        }
        EXPECT_EQ(run.Out.find("dialog:"), std::string::npos) << run.Out;
        EXPECT_TRUE(Has(run.Out, std::string("at end: ") + c.atEnd)) << run.Out;
        EXPECT_FALSE(fs::exists(png));
    }
}

}  // namespace
