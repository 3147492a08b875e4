// The generator's writing of the data files interrupted at every step by every
// signal that asks a run to stop: the directory then holds the old pair or the
// new pair of files, nothing else; and temporary files of runs killed outright
// are cleared by the next run.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "data_file_writer.h"
#include "support/fixture_files.h"

namespace fs = std::filesystem;

namespace {

const std::vector<std::uint8_t> OldTolerance(32, 1), OldGeneral(24, 2);
const std::vector<std::uint8_t> NewTolerance(48, 3), NewGeneral(36, 4);

std::set<std::string> FilesIn(const fs::path& directory) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) names.insert(entry.path().filename().string());
    return names;
}

// The step at which the child raises the signal, counted over the run.
int StepToInterrupt = 0;
int SignalToRaise = 0;
int StepsSeen = 0;

void InterruptAtStep(datagen::WriteStep, const std::string&) {
    if (StepsSeen++ == StepToInterrupt) ::raise(SignalToRaise);
}

struct Interruption {
    int step;  // 0, 1: after writing each temporary file; 2, 3: after each rename
    int signal;
};

class InterruptedWrite : public ::testing::TestWithParam<Interruption> {};

TEST_P(InterruptedWrite, LeavesTheOldPairOrTheNewPairAndNoTemporaryFile) {
    const Interruption& c = GetParam();
    TempDir dir;
    WriteBytes(dir.File("pasmir.dan"), OldTolerance);
    WriteBytes(dir.File("t_ogolne.dan"), OldGeneral);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit noCore{0, 0};  // SIGQUIT would leave a core file
        ::setrlimit(RLIMIT_CORE, &noCore);
        StepToInterrupt = c.step;
        SignalToRaise = c.signal;
        try {
            datagen::WriteDataFiles(dir.Path().string(), {{"pasmir.dan", NewTolerance}, {"t_ogolne.dan", NewGeneral}},
                                    InterruptAtStep);
        } catch (...) {
            ::_exit(3);
        }
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the run was not ended by its signal: status " << status;
    EXPECT_EQ(WTERMSIG(status), c.signal);

    EXPECT_EQ(FilesIn(dir.Path()), (std::set<std::string>{"pasmir.dan", "t_ogolne.dan"}));
    const auto tolerance = ReadBytes(dir.File("pasmir.dan"));
    const auto general = ReadBytes(dir.File("t_ogolne.dan"));
    // Once the renames have begun, they all happen before the signal counts.
    const bool renamed = c.step >= 2;
    EXPECT_EQ(tolerance, renamed ? NewTolerance : OldTolerance);
    EXPECT_EQ(general, renamed ? NewGeneral : OldGeneral);
}

std::vector<Interruption> EveryStepAndSignal() {
    std::vector<Interruption> cases;
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
        for (int step = 0; step < 4; ++step) cases.push_back({step, signal});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Steps, InterruptedWrite, ::testing::ValuesIn(EveryStepAndSignal()), [](const auto& info) {
    return "step" + std::to_string(info.param.step) + "_signal" + std::to_string(info.param.signal);
});

TEST(DataFileWriter, RemovesTheTemporaryFilesOfRunsNoLongerAliveOnly) {
    TempDir dir;
    const pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    const std::string stale = ".pasmir.dan.tmp" + std::to_string(gone);
    const std::string alive = ".t_ogolne.dan.tmp" + std::to_string(::getppid());
    const std::string other = ".pasmir.dan.tmpx";
    for (const std::string& name : {stale, alive, other}) WriteBytes(dir.File(name), {9});

    datagen::WriteDataFiles(dir.Path().string(), {{"pasmir.dan", NewTolerance}, {"t_ogolne.dan", NewGeneral}});

    EXPECT_EQ(FilesIn(dir.Path()), (std::set<std::string>{"pasmir.dan", "t_ogolne.dan", alive, other}));
    EXPECT_EQ(ReadBytes(dir.File("pasmir.dan")), NewTolerance);
    EXPECT_EQ(ReadBytes(dir.File("t_ogolne.dan")), NewGeneral);
}

// A handler of the caller's, to be told from the default and from the writer's.
extern "C" void CallersHandler(int) {}

// The handlers and the mask are the caller's again afterwards: before the call
// the caller has a handler of its own on each interrupting signal and SIGHUP
// blocked, so a writer that only set the defaults back, or unblocked all it had
// blocked, would be seen.
TEST(DataFileWriter, GivesTheSignalsBackAsItFoundThem) {
    TempDir dir;
    const int interrupting[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
    struct sigaction originals[std::size(interrupting)] {};
    sigset_t originalMask;
    ASSERT_EQ(::sigprocmask(SIG_SETMASK, nullptr, &originalMask), 0);
    struct sigaction callers {};
    callers.sa_handler = CallersHandler;
    callers.sa_flags = SA_RESTART;
    sigemptyset(&callers.sa_mask);
    for (std::size_t i = 0; i < std::size(interrupting); ++i) {
        ASSERT_EQ(::sigaction(interrupting[i], &callers, &originals[i]), 0);
    }
    sigset_t hup;
    sigemptyset(&hup);
    sigaddset(&hup, SIGHUP);
    ASSERT_EQ(::sigprocmask(SIG_BLOCK, &hup, nullptr), 0);
    struct Restore {
        const int* signals;
        const struct sigaction* actions;
        std::size_t count;
        const sigset_t* mask;
        ~Restore() {
            ::sigprocmask(SIG_SETMASK, mask, nullptr);
            for (std::size_t i = 0; i < count; ++i) ::sigaction(signals[i], &actions[i], nullptr);
        }
    } restore{interrupting, originals, std::size(interrupting), &originalMask};

    datagen::WriteDataFiles(dir.Path().string(), {{"pasmir.dan", NewTolerance}});

    for (int signal : interrupting) {
        struct sigaction after {};
        ASSERT_EQ(::sigaction(signal, nullptr, &after), 0);
        EXPECT_EQ(after.sa_handler, &CallersHandler) << "signal " << signal;
        EXPECT_TRUE(after.sa_flags & SA_RESTART) << "signal " << signal;
    }
    sigset_t blocked;
    ASSERT_EQ(::sigprocmask(SIG_SETMASK, nullptr, &blocked), 0);
    EXPECT_TRUE(sigismember(&blocked, SIGHUP));
    for (int signal : {SIGINT, SIGTERM, SIGQUIT}) {
        EXPECT_EQ(sigismember(&blocked, signal), sigismember(&originalMask, signal)) << "signal " << signal;
    }
}

}  // namespace
