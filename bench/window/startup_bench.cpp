// Start-up to the first shown window and peak resident memory of the program,
// beside an empty window of the same style and font. Each run starts the
// program afresh with the probe preloaded, which quits it at its first show.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <string>
#include <vector>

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
        if (getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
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
    double MedianStartup() {
        std::sort(startup.begin(), startup.end());
        return startup.empty() ? 0 : startup[startup.size() / 2];
    }
    long MaxRss() const { return rss.empty() ? 0 : *std::max_element(rss.begin(), rss.end()); }
};

Totals program, baseline;

void Measure(benchmark::State& state, const char* path, Totals& totals) {
    for (auto _ : state) {
        RunResult result = RunOnce(path);
        state.SetIterationTime(result.startupSeconds);
        totals.startup.push_back(result.startupSeconds);
        totals.rss.push_back(result.peakRssKb);
    }
    state.counters["peak_rss_kb"] = static_cast<double>(totals.MaxRss());
}

void BM_StartupProgram(benchmark::State& state) { Measure(state, PASMIR_PROGRAM_PATH, program); }
void BM_StartupBaseline(benchmark::State& state) { Measure(state, PASMIR_BASELINE_PATH, baseline); }

BENCHMARK(BM_StartupBaseline)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_StartupProgram)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!program.startup.empty() && !baseline.startup.empty()) {
        std::printf("start-up median: program %.1f ms, baseline %.1f ms, ratio %.3f (goal <= 1.15)\n",
                    program.MedianStartup() * 1e3, baseline.MedianStartup() * 1e3,
                    program.MedianStartup() / baseline.MedianStartup());
        std::printf("peak resident memory: program %ld KiB, baseline %ld KiB, ratio %.3f (goal <= 1.15)\n",
                    program.MaxRss(), baseline.MaxRss(),
                    static_cast<double>(program.MaxRss()) / static_cast<double>(baseline.MaxRss()));
    }
    return 0;
}
