// The real program as a user starts it: what Qt reads to show its window. The
// window shows no image and the program reads no image file, so no
// image-format or icon-engine plugin may even be scanned at start (a scan reads
// every plugin file installed: GIF, ICO, JPEG, SVG, ...).
#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/run_process.h"

namespace {

// The lines of Qt's plugin diagnostics that name a directory of `kind`.
std::vector<std::string> LinesNaming(const std::string& diagnostics, const std::string& kind) {
    std::vector<std::string> found;
    std::istringstream lines(diagnostics);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("/" + kind + "/") != std::string::npos || line.find("/" + kind + "\"") != std::string::npos) {
            found.push_back(line);
        }
    }
    return found;
}

std::vector<std::string> Platforms() {
    std::vector<std::string> platforms{"offscreen"};
    // On the X server the caller gives, too: the platform theme and the menu
    // bar take other paths there.
    if (std::getenv("DISPLAY") != nullptr) platforms.push_back("xcb");
    return platforms;
}

TEST(ProgramStartup, ScansNoImagePluginToShowItsWindow) {
    for (const std::string& platform : Platforms()) {
        const ProcessResult run = RunProcess(PASMIR_PROGRAM, {},
                                             {{"QT_QPA_PLATFORM", platform},
                                              {"QT_DEBUG_PLUGINS", "1"},
                                              {"LD_PRELOAD", PASMIR_FIRST_SHOW_PROBE},
                                              {"PASMIR_PROBE_QUIT_AFTER_MS", "300"}});
        ASSERT_EQ(run.ExitStatus, 0) << platform << "\n" << run.Err;
        ASSERT_NE(run.Out.find("first-show-ns"), std::string::npos) << platform << ": the window was not shown";
        // The diagnostics are on: the platform plugin's directory is named.
        ASSERT_FALSE(LinesNaming(run.Err, "platforms").empty()) << platform << "\n" << run.Err;
        for (const char* kind : {"imageformats", "iconengines"}) {
            const std::vector<std::string> lines = LinesNaming(run.Err, kind);
            EXPECT_EQ(lines, std::vector<std::string>{}) << platform << ": " << kind << " scanned at start";
        }
    }
}

}  // namespace
