// Start-up to the first shown window and peak resident memory of the real
// program binary, beside an empty Qt main window of the same style and size
// that has nothing of this project (pasmir_empty_window). Each run starts a
// program afresh with the probe preloaded, which quits it at the first expose
// of a window; the two programs run in turn (ABBA order), so that a change of
// load on the machine falls on both alike.
//
// The window is really mapped on an X server: the one of DISPLAY when set,
// otherwise an Xvfb started for the run when one is installed; without either
// the programs draw offscreen. PASMIR_STARTUP_PROGRAM names another binary to
// measure, e.g. the installed /usr/bin/pasmir.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <string>
#include <vector>

#include "median.h"

namespace {

struct RunResult {
    double startupSeconds = 0;
    double cpuSeconds = 0;  // processor time of all its threads until the window was shown
    long peakRssKb = 0;
};

long long NowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

std::string ProgramUnderTest() {
    const char* chosen = std::getenv("PASMIR_STARTUP_PROGRAM");
    return chosen != nullptr && *chosen != '\0' ? chosen : PASMIR_PROGRAM_PATH;
}

RunResult RunOnce(const std::string& program, int attemptsLeft = 3) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) throw std::runtime_error("pipe");
    const long long start = NowNs();
    pid_t child = fork();
    if (child == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        setenv("LD_PRELOAD", PASMIR_PROBE_PATH, 1);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeFds[1]);
    std::string output;
    char chunk[256];
    ssize_t got;
    while ((got = read(pipeFds[0], chunk, sizeof chunk)) > 0) output.append(chunk, static_cast<std::size_t>(got));
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    long long shown = 0, cpu = 0;
    if (std::sscanf(output.c_str(), "first-show-ns %lld cpu-ns %lld", &shown, &cpu) != 2 || !WIFEXITED(status)) {
        // Seen once in hundreds of runs on a loaded machine: a run that never
        // got its window. Another run replaces it; three in a row are a fault.
        std::fprintf(stderr, "%s did not report its first show (status %d)\n", program.c_str(), status);
        if (attemptsLeft > 1) return RunOnce(program, attemptsLeft - 1);
        throw std::runtime_error(program + " did not report its first show");
    }
    return {static_cast<double>(shown - start) / 1e9, static_cast<double>(cpu) / 1e9, usage.ru_maxrss};
}

// An Xvfb of our own when no X server is given: it writes its display number
// to a pipe once it accepts clients, and is stopped when the benchmark ends.
class OwnXServer {
public:
    OwnXServer() {
        if (std::getenv("DISPLAY") != nullptr || std::getenv("QT_QPA_PLATFORM") != nullptr) return;
        int fds[2];
        if (pipe(fds) != 0) return;
        server_ = fork();
        if (server_ == 0) {
            close(fds[0]);
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, STDERR_FILENO);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "1024x768x24",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        char number[32] = {};
        const ssize_t got = server_ > 0 ? read(fds[0], number, sizeof number - 1) : -1;
        close(fds[0]);
        if (got > 0) {
            setenv("DISPLAY", (":" + std::string(number, static_cast<std::size_t>(got) - 1)).c_str(), 1);
        } else {
            Stop();
        }
    }
    ~OwnXServer() { Stop(); }
    OwnXServer(const OwnXServer&) = delete;
    OwnXServer& operator=(const OwnXServer&) = delete;

private:
    void Stop() {
        if (server_ <= 0) return;
        kill(server_, SIGTERM);
        waitpid(server_, nullptr, 0);
        server_ = -1;
    }
    pid_t server_ = -1;
};

struct Totals {
    std::vector<double> startup;
    std::vector<double> cpu;
    std::vector<long> rss;
    void Add(const RunResult& r) {
        startup.push_back(r.startupSeconds);
        cpu.push_back(r.cpuSeconds);
        rss.push_back(r.peakRssKb);
    }
};

Totals program, baseline;

// One iteration: baseline and program, in ABBA order over two iterations. The
// iteration's time is the program's start-up.
void BM_StartupProgramBesideEmptyWindow(benchmark::State& state) {
    const std::string ours = ProgramUnderTest();
    bool baselineFirst = true;
    for (auto _ : state) {
        RunResult run;
        if (baselineFirst) {
            baseline.Add(RunOnce(PASMIR_EMPTY_WINDOW_PATH));
            run = RunOnce(ours);
        } else {
            run = RunOnce(ours);
            baseline.Add(RunOnce(PASMIR_EMPTY_WINDOW_PATH));
        }
        program.Add(run);
        baselineFirst = !baselineFirst;
        state.SetIterationTime(run.startupSeconds);
    }
    state.counters["program_rss_kb"] = static_cast<double>(Median(program.rss));
    state.counters["baseline_rss_kb"] = static_cast<double>(Median(baseline.rss));
    state.counters["baseline_ms"] = Median(baseline.startup) * 1e3;
}

BENCHMARK(BM_StartupProgramBesideEmptyWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace

int main(int argc, char** argv) {
    OwnXServer xServer;
    if (std::getenv("DISPLAY") == nullptr && std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!program.startup.empty() && !baseline.startup.empty()) {
        const double ours = Median(program.startup);
        const double theirs = Median(baseline.startup);
        const long oursKb = Median(program.rss);
        const long theirsKb = Median(baseline.rss);
        const char* display = std::getenv("DISPLAY");
        std::printf("program: %s\n", ProgramUnderTest().c_str());
        std::printf("window system: %s\n", display != nullptr ? display : "offscreen");
        std::printf("start-up median: program %.1f ms, empty window %.1f ms, ratio %.3f (goal <= 1.15)\n",
                    ours * 1e3, theirs * 1e3, ours / theirs);
        // Less moved by other work on the machine than the time to the window.
        std::printf("processor time to the shown window, median: program %.1f ms, empty window %.1f ms, ratio %.3f\n",
                    Median(program.cpu) * 1e3, Median(baseline.cpu) * 1e3, Median(program.cpu) / Median(baseline.cpu));
        std::printf("peak resident memory median: program %ld KiB, empty window %ld KiB, ratio %.3f (goal <= 1.15)\n",
                    oursKb, theirsKb, static_cast<double>(oursKb) / static_cast<double>(theirsKb));
    }
    return 0;
}
