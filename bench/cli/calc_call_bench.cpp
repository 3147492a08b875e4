// What one call of `pasmir-calc 50 H7/g6` costs beside a C++ program of the
// same build that prints one line (pasmir_one_line_program): the two are
// started in turn (ABBA order, so that a change of load on the machine falls
// on both alike), each as a new process with its output thrown away, and timed
// from the start to the end of the process. When valgrind is installed, the
// instructions of one run of each are counted as well (callgrind): a figure the
// load of the machine does not move, though valgrind hides the processor's SHA
// instructions, so the digests of the blocks read count as portable rounds. A
// fit of classes near the end of the tolerance file is timed too, its place in
// each round turning from first to last, and of both fits the bytes each call
// reads (rchar of /proc/PID/io, read before the process is reaped) are printed:
// through the build's index the late fit should read no more than H7/g6.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "window/median.h"

extern char** environ;

namespace {

const std::vector<std::string> kCalcCall{PASMIR_CALC_PATH, "50", "H7/g6"};
const std::vector<std::string> kOneLine{PASMIR_ONE_LINE_PATH, "50 H7/g6"};
const std::vector<std::string> kLateCall{PASMIR_CALC_PATH, "200", "ZC4/zc4"};

long long NowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

struct Outcome {
    int exitStatus = -1;       // -1 when it could not start or a signal ended it
    long long bytesRead = -1;  // rchar of /proc/PID/io; -1 when it cannot be read
};

// Runs the command with standard output and error to /dev/null; its exit status
// and, read between its end and its reaping, everything it read.
Outcome RunCounted(const std::vector<std::string>& command) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    Outcome outcome;
    if (spawned != 0) return outcome;
    siginfo_t info{};
    if (waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOWAIT) == 0) {
        std::ifstream io("/proc/" + std::to_string(child) + "/io");
        for (std::string key; io >> key;) {
            long long value = 0;
            io >> value;
            if (key == "rchar:") outcome.bytesRead = value;
        }
    }
    int status = 0;
    waitpid(child, &status, 0);
    outcome.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

int Run(const std::vector<std::string>& command) { return RunCounted(command).exitStatus; }

// The wall time of one run; what the run read goes to `bytesRead` when given.
double SecondsOf(const std::vector<std::string>& command, std::vector<double>* bytesRead = nullptr) {
    const long long start = NowNs();
    const Outcome outcome = RunCounted(command);
    const long long end = NowNs();
    if (outcome.exitStatus != 0) throw std::runtime_error(command.front() + " failed");
    if (bytesRead != nullptr) bytesRead->push_back(static_cast<double>(outcome.bytesRead));
    return static_cast<double>(end - start) / 1e9;
}

std::vector<double> calcSeconds, oneLineSeconds, lateSeconds;
std::vector<double> calcBytes, lateBytes;

void BM_CalcCallBesideOneLineProgram(benchmark::State& state) {
    bool oneLineFirst = true;
    bool lateFirst = true;
    for (auto _ : state) {
        if (lateFirst) lateSeconds.push_back(SecondsOf(kLateCall, &lateBytes));
        double ours = 0;
        if (oneLineFirst) {
            oneLineSeconds.push_back(SecondsOf(kOneLine));
            ours = SecondsOf(kCalcCall, &calcBytes);
        } else {
            ours = SecondsOf(kCalcCall, &calcBytes);
            oneLineSeconds.push_back(SecondsOf(kOneLine));
        }
        calcSeconds.push_back(ours);
        if (!lateFirst) lateSeconds.push_back(SecondsOf(kLateCall, &lateBytes));
        // The one-line program turns every round, the late fit every two, so
        // that each of the four orders comes as often.
        if (!oneLineFirst) lateFirst = !lateFirst;
        oneLineFirst = !oneLineFirst;
        state.SetIterationTime(ours);
    }
    state.counters["one_line_us"] = Median(oneLineSeconds) * 1e6;
}

BENCHMARK(BM_CalcCallBesideOneLineProgram)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(400);

// The instructions callgrind counts for one run of the command; 0 without valgrind.
long long Instructions(const std::vector<std::string>& command) {
    char pattern[] = "/tmp/pasmir-calc-bench-XXXXXX";
    const int fd = mkstemp(pattern);
    if (fd < 0) return 0;
    close(fd);
    std::vector<std::string> counted{"valgrind", "--tool=callgrind", std::string("--callgrind-out-file=") + pattern};
    counted.insert(counted.end(), command.begin(), command.end());
    long long total = 0;
    if (Run(counted) == 0) {
        std::ifstream out(pattern);
        for (std::string line; std::getline(out, line);) {
            if (line.rfind("totals:", 0) == 0) total = std::atoll(line.c_str() + 7);
        }
    }
    std::remove(pattern);
    return total;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!calcSeconds.empty()) {
        const double ours = Median(calcSeconds), theirs = Median(oneLineSeconds);
        std::printf("per call, median wall time: pasmir-calc 50 H7/g6 %.0f us, one-line program %.0f us, ratio %.3f "
                    "(goal <= 1.3)\n",
                    ours * 1e6, theirs * 1e6, ours / theirs);
        std::printf("per call, median wall time: pasmir-calc 200 ZC4/zc4 %.0f us, ratio %.3f (run first in half "
                    "the rounds, last in the other half)\n",
                    Median(lateSeconds) * 1e6, Median(lateSeconds) / theirs);
        const double early = Median(calcBytes), late = Median(lateBytes);
        if (early >= 0 && late >= 0) {
            std::printf("per call, median bytes read (rchar): pasmir-calc 50 H7/g6 %.0f, pasmir-calc 200 ZC4/zc4 "
                        "%.0f (%s)\n",
                        early, late, late <= early ? "the late fit reads no more" : "the late fit reads MORE");
        } else {
            std::printf("bytes read not counted: /proc/PID/io cannot be read\n");
        }
    }
    const long long ours = Instructions(kCalcCall), theirs = Instructions(kOneLine);
    if (ours > 0 && theirs > 0) {
        std::printf("per call, instructions (callgrind): pasmir-calc 50 H7/g6 %lld, one-line program %lld, ratio %.3f "
                    "(the block digests in portable rounds, which only valgrind makes us take)\n",
                    ours, theirs, static_cast<double>(ours) / static_cast<double>(theirs));
    } else {
        std::printf("instructions not counted: valgrind is not installed\n");
    }
    return 0;
}
