// Start-up to the first shown window and peak resident memory of the program,
// beside an empty main window of the same style and font (no menu bar). Each
// run starts a program afresh with the probe preloaded, which quits it at the
// first expose of a window. The two programs run in turn (ABBA order), so that
// a change of load on the machine falls on both alike. On an X server (DISPLAY
// set, e.g. under Xvfb) the window is really mapped; otherwise it is offscreen.
#include <benchmark/benchmark.h>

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
    long peakRssKb = 0;
};

long long NowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

RunResult RunOnce(const std::string& program) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) throw std::runtime_error("pipe");
    const long long start = NowNs();
    pid_t child = fork();
    if (child == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        setenv("LD_PRELOAD", PASMIR_PROBE_PATH, 1);
        if (getenv("QT_QPA_PLATFORM") == nullptr && getenv("DISPLAY") == nullptr) {
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
        }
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
    long long shown = 0;
    if (std::sscanf(output.c_str(), "first-show-ns %lld", &shown) != 1 || !WIFEXITED(status)) {
        throw std::runtime_error(program + " did not report its first show");
    }
    return {static_cast<double>(shown - start) / 1e9, usage.ru_maxrss};
}

struct Totals {
    std::vector<double> startup;
    std::vector<long> rss;
    void Add(const RunResult& r) {
        startup.push_back(r.startupSeconds);
        rss.push_back(r.peakRssKb);
    }
};

Totals program, baseline;

// One iteration: baseline and program, in ABBA order over two iterations. The
// iteration's time is the program's start-up.
void BM_StartupProgramBesideBaseline(benchmark::State& state) {
    bool baselineFirst = true;
    for (auto _ : state) {
        RunResult ours;
        if (baselineFirst) {
            baseline.Add(RunOnce(PASMIR_BASELINE_PATH));
            ours = RunOnce(PASMIR_PROGRAM_PATH);
        } else {
            ours = RunOnce(PASMIR_PROGRAM_PATH);
            baseline.Add(RunOnce(PASMIR_BASELINE_PATH));
        }
        program.Add(ours);
        baselineFirst = !baselineFirst;
        state.SetIterationTime(ours.startupSeconds);
    }
    state.counters["program_rss_kb"] = static_cast<double>(Median(program.rss));
    state.counters["baseline_rss_kb"] = static_cast<double>(Median(baseline.rss));
    state.counters["baseline_ms"] = Median(baseline.startup) * 1e3;
}

BENCHMARK(BM_StartupProgramBesideBaseline)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!program.startup.empty() && !baseline.startup.empty()) {
        const double ours = Median(program.startup);
        const double theirs = Median(baseline.startup);
        const long oursKb = Median(program.rss);
        const long theirsKb = Median(baseline.rss);
        std::printf("window system: %s\n", std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "offscreen");
        std::printf("start-up median: program %.1f ms, empty window %.1f ms, ratio %.3f (goal <= 1.15)\n",
                    ours * 1e3, theirs * 1e3, ours / theirs);
        std::printf("peak resident memory median: program %ld KiB, empty window %ld KiB, ratio %.3f (goal <= 1.15)\n",
                    oursKb, theirsKb, static_cast<double>(oursKb) / static_cast<double>(theirsKb));
    }
    return 0;
}
