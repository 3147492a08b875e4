// Where pasmir-calc cannot learn its own path from the system (no
// /proc/self/exe), argv[0] may still say where the data files are, since their
// digests vouch for them, but never where code is loaded from: the drawing
// module is not loaded, and the program says so.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/fixture_files.h"
#include "support/run_process.h"

namespace fs = std::filesystem;

namespace {

const std::string Calc = PASMIR_CALC;
const fs::path BuiltModule = fs::path(Calc).parent_path() / "modules" / "pasmir-sheet.so";

#ifdef PASMIR_MISSING_PROC_SHIM
// A copy of the program with its data files and, when `withModule`, the drawing module.
fs::path Install(const fs::path& directory, bool withModule) {
    const fs::path program = CopyProgramInto(Calc, directory, true);
    if (withModule) {
        fs::create_directories(directory / "modules");
        fs::copy_file(BuiltModule, directory / "modules" / "pasmir-sheet.so");
    }
    return program;
}

// `program` started under the name `argv0`, without /proc/self/exe.
ProcessResult RunAs(const fs::path& program, const std::string& argv0, const std::vector<std::string>& arguments) {
    std::vector<std::string> words{"-c", "exec -a \"$0\" \"$@\"", argv0, program.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    return RunProcess("/bin/bash", words,
                      {{"LD_PRELOAD", PASMIR_MISSING_PROC_SHIM}, {"PASMIR_SHIM_NO_EXE", "1"}, {"LC_ALL", "C.UTF-8"}});
}

TEST(PasmirCalcModuleOrigin, ArgvZeroNeverChoosesTheModule) {
    TempDir dir;
    const fs::path real = Install(dir.Path() / "real", false);
    // What argv[0] names: a directory with a module planted in it (here the
    // real one, which would write the file if it were loaded).
    const fs::path planted = Install(dir.Path() / "planted", true);
    const fs::path sheet = dir.Path() / "sheet.png";

    const ProcessResult r = RunAs(real, planted.string(), {"--output", sheet.string(), "50", "H7"});
    EXPECT_EQ(r.ExitStatus, 1);
    EXPECT_EQ(r.Err, "pasmir-calc: cannot load the drawing module: cannot tell the program's own directory to find "
                     "modules/pasmir-sheet.so\n");
    EXPECT_FALSE(fs::exists(sheet));

    // Its own module beside it is not loaded either, the name of its own path notwithstanding.
    const fs::path whole = Install(dir.Path() / "whole", true);
    const ProcessResult own = RunAs(whole, whole.string(), {"--output", sheet.string(), "50", "H7"});
    EXPECT_EQ(own.ExitStatus, 1);
    EXPECT_NE(own.Err.find("cannot load the drawing module"), std::string::npos) << own.Err;
    EXPECT_FALSE(fs::exists(sheet));

    // The data files are still found by the name it was started under.
    const ProcessResult figures = RunAs(whole, whole.string(), {"50", "H7"});
    EXPECT_EQ(figures.Err, "");
    EXPECT_EQ(figures.Out, "50 H7\nOtwór: ES=+0.025 EI=0 T=0.025 Nmax=50.025 Nmin=50\n");

    // With /proc/self/exe the module beside the program is loaded, whatever argv[0] says.
    const ProcessResult withProc = RunProcess("/bin/bash", {"-c", "exec -a \"$0\" \"$@\"", planted.string(),
                                                            whole.string(), "--output", sheet.string(), "50", "H7"},
                                              {{"LC_ALL", "C.UTF-8"}});
    EXPECT_EQ(withProc.ExitStatus, 0) << withProc.Err;
    EXPECT_TRUE(fs::exists(sheet));
}
#endif  // the sanitizer build has no shim: its run-time must be loaded first

}  // namespace
