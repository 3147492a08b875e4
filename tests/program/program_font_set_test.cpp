// The real program starts with a font set of the window's own fonts only
// (ui/toolkit/font_configuration.h) and brings in the system's when a text may
// need them: the window must look the same either way, a character its fonts
// lack must be drawn from a system font as before, and what the window's fonts
// have must not load the rest.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/run_process.h"

namespace {

struct HookRun {
    int StartFamilies = -1;
    int AfterFamilies = -1;
    std::vector<std::string> DrawnFrom;
    std::string Start;  // the window's grabs, as PNG files
    std::string After;
    std::string Log;
};

std::string FileText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

HookRun RunWith(const std::string& action, const std::string& platform = "offscreen") {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("pasmir-font-set-" + std::to_string(getpid()) + "-" + action);
    std::filesystem::create_directories(folder);
    const ProcessResult run = RunProcess(PASMIR_PROGRAM, {},
                                         {{"QT_QPA_PLATFORM", platform},
                                          {"LD_PRELOAD", PASMIR_FONT_SET_HOOK},
                                          {"PASMIR_FONT_SET_ACTION", action},
                                          {"PASMIR_FONT_SET_DIR", folder.string()}});
    HookRun result;
    result.Log = "status " + std::to_string(run.ExitStatus) + "\n" + run.Out + run.Err;
    std::istringstream lines(run.Out);
    for (std::string word; lines >> word;) {
        if (word == "start-families") lines >> result.StartFamilies;
        if (word == "after-families") lines >> result.AfterFamilies;
        if (word == "drawn-from") {
            std::string family;
            std::getline(lines >> std::ws, family);
            result.DrawnFrom.push_back(family);
        }
    }
    result.Start = FileText(folder / "start.png");
    result.After = FileText(folder / "after.png");
    std::filesystem::remove_all(folder);
    return result;
}

// The families of the system's fonts that have U+2200, as fontconfig lists them.
std::string SystemFamiliesWithForAll() {
    return RunProcess("/usr/bin/fc-list", {":charset=2200", "family"}).Out;
}

std::vector<std::string> Platforms() {
    std::vector<std::string> platforms{"offscreen"};
    if (std::getenv("DISPLAY") != nullptr) platforms.push_back("xcb");
    return platforms;
}

// The window's families (the bitmap face, its scalable companion) and Qt's
// generic names are all there is at start; a dialog, whose texts may be file
// names of any script, brings in every family, and the window looks the same
// pixel for pixel with them.
TEST(ProgramFontSet, StartsWithTheWindowFontsAndLooksTheSameWithAllOfThem) {
    for (const std::string& platform : Platforms()) {
        const HookRun run = RunWith("dialog", platform);
        ASSERT_GT(run.StartFamilies, 0) << platform << "\n" << run.Log;
        EXPECT_LE(run.StartFamilies, 5) << platform << ": the start-up listed the system's fonts";
        EXPECT_GT(run.AfterFamilies, run.StartFamilies) << platform << ": a dialog did not bring in the system's fonts";
        ASSERT_FALSE(run.Start.empty()) << platform << "\n" << run.Log;
        EXPECT_TRUE(run.Start == run.After) << platform << ": the window looks otherwise with the whole font set";
    }
}

// A window with no parent (a message box when no window is active) is caught
// when it is polished, before it lays out its texts for its first size.
TEST(ProgramFontSet, AWindowWithoutAParentBringsInTheSystemFontsBeforeItsTexts) {
    const HookRun run = RunWith("lone");
    ASSERT_GT(run.StartFamilies, 0) << run.Log;
    EXPECT_GT(run.AfterFamilies, run.StartFamilies) << run.Log;
}

// Digits and a decimal comma are in the window's fonts: typing them loads nothing.
TEST(ProgramFontSet, TypingWhatTheWindowFontsHaveLoadsNoOtherFont) {
    const HookRun run = RunWith("digits");
    ASSERT_GT(run.StartFamilies, 0) << run.Log;
    EXPECT_EQ(run.AfterFamilies, run.StartFamilies) << run.Log;
}

// A typed character neither window font has is drawn from a system font that
// has it, as Qt draws it with the whole set from the start.
TEST(ProgramFontSet, ACharacterTheWindowFontsLackIsDrawnFromASystemFont) {
    const std::string withIt = SystemFamiliesWithForAll();
    if (withIt.empty()) GTEST_SKIP() << "no font of this system has U+2200";
    const HookRun run = RunWith("foreign");
    ASSERT_GT(run.StartFamilies, 0) << run.Log;
    EXPECT_GT(run.AfterFamilies, run.StartFamilies) << run.Log;
    ASSERT_EQ(run.DrawnFrom.size(), 1u) << run.Log;
    EXPECT_NE(run.DrawnFrom[0], "MS Sans Serif");
    EXPECT_NE(run.DrawnFrom[0], "Tahoma");
    EXPECT_NE(withIt.find(run.DrawnFrom[0]), std::string::npos) << run.DrawnFrom[0] << " is not one of\n" << withIt;
}

}  // namespace
