// pasmir-calc where the system gives less: data files an ordinary user may only
// read, no readable /proc/self/exe, no /proc at all.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/fixture_files.h"
#include "support/run_process.h"

namespace fs = std::filesystem;

namespace {

const std::string Calc = PASMIR_CALC;
const std::string H7At50 = "50 H7\nOtwór: ES=+0.025 EI=0 T=0.025 Nmax=50.025 Nmin=50\n";

using Environment = std::vector<std::pair<std::string, std::string>>;

// A copy of the program and its data files that every user may read and run,
// and no one but root may change.
fs::path SharedCopy(const TempDir& dir) {
    const fs::path program = CopyProgramInto(Calc, dir.Path() / "lib", true);
    for (const char* name : {"pasmir.dan", "t_ogolne.dan"}) {
        fs::permissions(dir.Path() / "lib" / name, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }
    const auto open = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                      fs::perms::others_exec;
    fs::permissions(dir.Path(), open);
    fs::permissions(dir.Path() / "lib", open);
    return program;
}

// The data files are opened for reading only: a user who may only read them
// gets the figures, not "File access denied".
TEST(PasmirCalcSandbox, DataFilesThatMayOnlyBeReadAreRead) {
    TempDir dir;
    const fs::path program = SharedCopy(dir);
    std::string runner = program.string();
    std::vector<std::string> arguments{"50", "H7"};
    if (::geteuid() == 0) {
        // Root reads and writes whatever the permissions say: run as nobody.
        if (::access("/usr/bin/setpriv", X_OK) != 0) GTEST_SKIP() << "setpriv (util-linux) is needed to drop root";
        runner = "/usr/bin/setpriv";
        arguments = {"--reuid=65534", "--regid=65534", "--clear-groups", program.string(), "50", "H7"};
    }
    const ProcessResult r = RunProcess(runner, arguments, {{"LC_ALL", "C.UTF-8"}});
    EXPECT_EQ(r.Err, "");
    EXPECT_EQ(r.ExitStatus, 0);
    EXPECT_EQ(r.Out, H7At50);
}

#ifdef PASMIR_MISSING_PROC_SHIM
const std::string Shim = PASMIR_MISSING_PROC_SHIM;

Environment WithShim(Environment variables) {
    variables.push_back({"LD_PRELOAD", Shim});
    variables.push_back({"LC_ALL", "C.UTF-8"});
    return variables;
}

// Without /proc/self/exe the program is found by the path it was started by,
// or by its name on PATH; started by a bare name that PATH does not give, its
// place cannot be told and no file of another directory is read.
TEST(PasmirCalcSandbox, WithoutProcSelfExeTheStartingPathFindsTheDataFiles) {
    TempDir dir;
    const fs::path program = CopyProgramInto(Calc, dir.Path() / "lib", true);
    const ProcessResult byPath = RunProcess(program.string(), {"50", "H7"}, WithShim({{"PASMIR_SHIM_NO_EXE", "1"}}));
    EXPECT_EQ(byPath.Err, "");
    EXPECT_EQ(byPath.Out, H7At50);

    // By name on PATH: the runner passes the program's name, a shell would do the same.
    const ProcessResult byName =
        RunProcess("/bin/sh", {"-c", "exec pasmir-calc 50 H7"},
                   WithShim({{"PASMIR_SHIM_NO_EXE", "1"}, {"PATH", (dir.Path() / "lib").string() + ":/usr/bin:/bin"}}));
    EXPECT_EQ(byName.Err, "");
    EXPECT_EQ(byName.Out, H7At50);

    // Neither: the data files of the working directory are not read instead.
    const ProcessResult untold = RunProcess(
        "/bin/sh", {"-c", "cd '" + (dir.Path() / "lib").string() + "' && PATH=/nowhere exec ./pasmir-calc 50 H7 | cat"},
        WithShim({{"PASMIR_SHIM_NO_EXE", "1"}}));
    EXPECT_EQ(untold.Out, H7At50);  // "./pasmir-calc" is a path, so it still tells the place
    const ProcessResult bare = RunProcess(
        "/bin/sh", {"-c", "cd '" + (dir.Path() / "lib").string() + "' && PATH=:/nowhere exec pasmir-calc 50 H7"},
        WithShim({{"PASMIR_SHIM_NO_EXE", "1"}}));
    EXPECT_EQ(bare.ExitStatus, 1);
    EXPECT_EQ(bare.Out, "");
    EXPECT_EQ(bare.Err, "Invalid filename.\n");
}

// Without /proc a data file is opened by its name, and what was opened is
// checked again: a FIFO put in the file's place after the first check is refused
// as a special file is, not read as an empty file.
TEST(PasmirCalcSandbox, WithoutProcTheFileOpenedByNameIsCheckedAgain) {
    TempDir dir;
    const fs::path program = CopyProgramInto(Calc, dir.Path() / "lib", true);
    const ProcessResult plain = RunProcess(program.string(), {"50", "H7"}, WithShim({{"PASMIR_SHIM_NO_PROC_FD", "1"}}));
    EXPECT_EQ(plain.Err, "");
    EXPECT_EQ(plain.Out, H7At50);

    const fs::path fifo = dir.Path() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path tolerance = dir.Path() / "lib" / "pasmir.dan";
    const ProcessResult swapped = RunProcess(
        program.string(), {"50", "H7"},
        WithShim({{"PASMIR_SHIM_NO_PROC_FD", "1"}, {"PASMIR_SHIM_SWAP", fifo.string() + ":" + tolerance.string()}}));
    ASSERT_EQ(fs::status(tolerance).type(), fs::file_type::fifo) << "the shim did not swap the file";
    EXPECT_EQ(swapped.ExitStatus, 1);
    EXPECT_EQ(swapped.Out, "");
    EXPECT_EQ(swapped.Err, "File access denied.\n");
}
#endif  // the sanitizer build has no shim: its run-time must be loaded first, so these run in the other build

}  // namespace
