// The real program's "Zapisz…" when the disk cannot keep the file (a failed
// sync, of the file or of its directory): the error box names the file and
// says why, and neither the file nor a temporary one is left. And where the
// program cannot learn its own path from the system, it loads no module to
// save with, whatever path it was started by.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/fixture_files.h"
#include "support/run_process.h"

namespace fs = std::filesystem;

namespace {

TEST(ProgramSheetSave, AFailedSyncShowsTheErrorBoxNamingTheFile) {
    for (const char* fails : {"file", "directory"}) {
        SCOPED_TRACE(fails);
        TempDir dir;
        const fs::path png = dir.Path() / "sheet.png";
        const std::string preload = std::string(PASMIR_SHEET_HOOK) + ":" + PASMIR_FAILING_SYNC_SHIM;
        const ProcessResult run = RunProcess(PASMIR_PROGRAM, {},
                                             {{"QT_QPA_PLATFORM", "offscreen"},
                                              {"LC_ALL", "C.UTF-8"},
                                              {"LD_PRELOAD", preload},
                                              {"PASMIR_SHIM_FAIL_SYNC", fails},
                                              {"PASMIR_HOOK_SAVE_AS", png.string()}});
        ASSERT_EQ(run.ExitStatus, 0) << run.Out << run.Err;
        const std::string why = std::string(fails) == "file" ? "cannot sync it to the disk: Input/output error"
                                                             : "cannot sync its directory to the disk: Input/output error";
        const std::string box = "box: Nie można zapisać pliku " + png.string() + ": " + why + ".\n";
        EXPECT_NE(run.Out.find("save dialog: Zapisz wyniki\n" + box), std::string::npos) << run.Out;
        EXPECT_TRUE(fs::is_empty(dir.Path()));
    }
}

TEST(ProgramSheetSave, WithoutProcSelfExeNoModuleIsLoaded) {
    TempDir dir;
    const fs::path png = dir.Path() / "sheet.png";
    const std::string preload = std::string(PASMIR_SHEET_HOOK) + ":" + PASMIR_MISSING_PROC_SHIM;
    const ProcessResult run = RunProcess(PASMIR_PROGRAM, {},
                                         {{"QT_QPA_PLATFORM", "offscreen"},
                                          {"LC_ALL", "C.UTF-8"},
                                          {"LD_PRELOAD", preload},
                                          {"PASMIR_SHIM_NO_EXE", "1"},
                                          {"PASMIR_HOOK_SAVE_AS", png.string()}});
    ASSERT_EQ(run.ExitStatus, 0) << run.Out << run.Err;
    EXPECT_NE(run.Out.find("box: Nie można zapisać wyników: nie można wczytać modułu zapisu i wydruku (cannot tell "
                           "the program's own directory to find modules/pasmir-window-sheet.so).\n"),
              std::string::npos)
        << run.Out;
    EXPECT_EQ(run.Out.find("dialog:"), std::string::npos) << run.Out;
    EXPECT_FALSE(fs::exists(png));
}

}  // namespace
