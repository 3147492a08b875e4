// The fit finder: one search over both systems and every grade at one size,
// in-process over the built data file (goal: at most 5 ms), and pasmir-calc
// --find as a whole process beside one pasmir-calc 50 H7/g6 (goal: at most 3
// times that). Prints both ratios after the table.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fcntl.h>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/fit_finder.h"
#include "engine/calc_state.h"
#include "core/data_binding.h"
#include "bench/recording_reporter.h"

extern char** environ;

namespace {

const std::string Calc = PASMIR_CALC;

FitQuery WideSearch() {
    FitQuery query;
    query.Size = 50;
    query.MinTenths = 90;   // 0,009 mm
    query.MaxTenths = 500;  // 0,050 mm
    query.System = FitSystem::Both;
    query.Limit = 0;
    return query;
}

void BM_FindFits_InProcess(benchmark::State& state) {
    ResetCalcState();
    BindProgramDataFiles(std::string(PASMIR_BUILT_DATA_DIR) + "/");
    const FitQuery query = WideSearch();
    for (auto _ : state) {
        FitAnswer answer = FindFits(query);
        benchmark::DoNotOptimize(answer);
    }
}

// Runs pasmir-calc with the arguments, its output sent to /dev/null, and waits for it.
void RunCalc(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    std::string program = Calc;
    argv.push_back(program.data());
    std::vector<std::string> copies = arguments;
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int error = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) throw std::runtime_error("cannot start " + program);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("pasmir-calc failed");
}

void BM_Process_Compute(benchmark::State& state) {
    for (auto _ : state) RunCalc({"50", "H7/g6"});
}

void BM_Process_Find(benchmark::State& state) {
    for (auto _ : state) RunCalc({"--find", "50", "0.009", "0.05", "--limit", "0"});
}

BENCHMARK(BM_FindFits_InProcess)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Process_Compute)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Process_Find)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto& t = reporter.times;
    const auto search = t.find("BM_FindFits_InProcess");
    const auto compute = t.find("BM_Process_Compute");
    const auto find = t.find("BM_Process_Find");
    if (search != t.end()) {
        std::printf("search in-process %.2f ms, ratio to 5 ms %.2f (goal: at most 1)\n", search->second,
                    search->second / 5.0);
    }
    if (compute != t.end() && find != t.end() && compute->second > 0) {
        std::printf("pasmir-calc --find %.2f ms, pasmir-calc 50 H7/g6 %.2f ms, ratio %.2f (goal: at most 3)\n",
                    find->second, compute->second, find->second / compute->second);
    }
    if (search != t.end() && compute != t.end() && compute->second > 0) {
        std::printf("search in-process / pasmir-calc 50 H7/g6 as a process: ratio %.2f\n",
                    search->second / compute->second);
    }
    return 0;
}
