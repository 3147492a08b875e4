// Tolerance chains. Monte Carlo of 1 000 000 samples of a 20-row normal chain
// on 1 and 2 threads beside a bare loop that draws and sums the same 20 000 000
// normal variates with the same generator on one thread (goal: the chain on 2
// threads takes no longer than the bare loop, ratio at most 1); and worst case
// and RSS of 20-row chains as a batch line {"stack": ...} is answered (goal: at
// least 100 000 chains a second, the line read, the chain built, its figures
// computed and its answer written), split into those four steps; for a chain
// of rows given by their limits (about 2 KB) and for one of classes, fits and
// general classes, whose build looks each row up in the data files.
// Prints the ratios after the table.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <utility>
#include <variant>

#include "bench/recording_reporter.h"
#include "cli/request_outcome.h"
#include "cli/stack_command.h"
#include "core/chain_json.h"
#include "core/data_binding.h"
#include "core/chain_request.h"
#include "core/chain_sampler.h"
#include "core/tolerance_chain.h"
#include "engine/calc_state.h"

namespace {

constexpr int Rows = 20;
constexpr std::uint64_t Samples = 1'000'000;

// 20 rows given by their limits, of different widths and signs.
std::string ChainText(bool normalOnly, std::uint64_t samples) {
    std::string text = "{\"rows\": [";
    const char* const shapes[] = {"normal", "uniform", "triangular"};
    for (int i = 0; i < Rows; ++i) {
        text += std::string(i ? ", " : "") + "{\"name\": \"r" + std::to_string(i) + "\", \"nominal\": " +
                std::to_string(10 + i) + ", \"upper\": 0.0" + std::to_string(1 + i % 9) + ", \"lower\": -0.01" +
                ", \"sign\": " + (i % 2 ? "-1" : "1") + ", \"distribution\": \"" +
                (normalOnly ? "normal" : shapes[i % 3]) + "\"}";
    }
    return text + "], \"limits\": {\"min\": -0.1, \"max\": 0.2}, \"samples\": " + std::to_string(samples) + "}";
}

// 20 rows of ISO 286 classes, fits and general classes at sizes over the
// whole table, each looked up in the data files.
std::string ClassChainText() {
    const char* const rows[] = {
        R"({"name": "housing", "size": 50, "class": "H7", "sign": 1})",
        R"({"name": "shaft", "size": 50, "class": "g6", "sign": -1})",
        R"({"name": "length", "size": 120, "general": "m", "sensitivity": -0.5})",
        R"({"name": "play", "size": 20, "class": "H7/g6"})",
        R"({"name": "bore 2", "size": 12.5, "class": "JS7", "distribution": "uniform"})",
        R"({"name": "pin", "size": "6", "class": "k6", "sign": -1})",
        R"({"name": "press", "size": 80, "class": "H7/s6", "sign": 1, "distribution": "triangular"})",
        R"({"name": "cover", "size": 250, "class": "f", "sign": -1})",
        R"({"name": "sleeve", "size": 3.5, "class": "F8", "cp": 1.33})",
        R"({"name": "collar", "size": 400, "class": "h11", "sign": -1})",
        R"({"name": "ring", "size": 30, "class": "P7"})",
        R"({"name": "axle", "size": 180, "class": "js6", "sensitivity": 2})",
        R"({"name": "bush", "size": 65, "class": "F8/h7", "sign": -1})",
        R"({"name": "frame", "size": 1000, "general": "c"})",
        R"({"name": "key", "size": 10, "class": "N9", "sign": -1})",
        R"({"name": "spacer", "size": 2000, "class": "H8"})",
        R"({"name": "nut", "size": 24, "class": "e8", "sign": -1})",
        R"({"name": "plate", "size": 600, "general": "v", "distribution": "uniform"})",
        R"({"name": "stud", "size": 8, "class": "m6"})",
        R"({"name": "gap", "size": 100, "class": "H11/c11", "sign": -1})",
    };
    std::string text = "{\"rows\": [";
    for (int i = 0; i < Rows; ++i) text += std::string(i ? ", " : "") + rows[i];
    return text + "], \"samples\": 0}";
}

std::string BatchLine(const std::string& chain) { return "{\"stack\": " + chain + "}"; }

Chain Built(const std::string& text) { return std::get<Chain>(ChainOfText(text)); }

// The program's data files, bound as pasmir-calc --batch binds them.
void BindData() {
    static const bool bound = [] {
        ResetCalcState();
        BindProgramDataFiles(std::string(PASMIR_BUILT_DATA_DIR) + "/");
        return true;
    }();
    (void)bound;
}

// The floor: the chain's draws alone, summed, on one thread.
void BM_BareNormalLoop(benchmark::State& state) {
    for (auto _ : state) {
        ChainGenerator generator(1, 0);
        double sum = 0;
        for (std::uint64_t i = 0; i < Samples * Rows; ++i) sum += generator.Normal();
        benchmark::DoNotOptimize(sum);
    }
}

void MonteCarlo(benchmark::State& state, unsigned threads) {
    const Chain chain = Built(ChainText(true, Samples));
    ChainComputeOptions options;
    options.Threads = threads;
    for (auto _ : state) {
        ChainFigures figures = ComputeChain(chain, options);
        benchmark::DoNotOptimize(figures);
    }
}

// One function each: the reporter keeps a time per function name.
void BM_MonteCarloOneThread(benchmark::State& state) { MonteCarlo(state, 1); }
void BM_MonteCarloTwoThreads(benchmark::State& state) { MonteCarlo(state, 2); }

// A batch line's whole way without Monte Carlo: read, build, compute, write.
void BatchLineAnswer(benchmark::State& state, const std::string& chain) {
    BindData();
    const std::string line = BatchLine(chain);
    bool complete = true;
    for (auto _ : state) {
        std::optional<std::string> answer = StackLineAnswer(line, 1, complete);
        benchmark::DoNotOptimize(answer);
    }
    if (!complete) state.SkipWithError("the chain has no figures");
    state.SetItemsProcessed(state.iterations());
}
void BM_LimitsBatchLine(benchmark::State& state) { BatchLineAnswer(state, ChainText(false, 0)); }
void BM_ClassesBatchLine(benchmark::State& state) { BatchLineAnswer(state, ClassChainText()); }

// Its steps. Reading: the line's JSON into a document (kept from line to line, as the batch keeps it).
void Read(benchmark::State& state, const std::string& chain) {
    const std::string line = BatchLine(chain);
    JsonDocument document;
    for (auto _ : state) {
        auto error = ReadJson(line, document);
        benchmark::DoNotOptimize(error);
        benchmark::DoNotOptimize(document);
    }
}
void BM_LimitsRead(benchmark::State& state) { Read(state, ChainText(false, 0)); }
void BM_ClassesRead(benchmark::State& state) { Read(state, ClassChainText()); }

// Building: the texts checked and the classes looked up.
void Build(benchmark::State& state, const std::string& chain) {
    BindData();
    const std::string line = BatchLine(chain);
    JsonDocument document;
    ReadJson(line, document);
    const JsonView stack = document.Root().Find("stack");
    for (auto _ : state) {
        auto built = ChainOfJson(stack);
        benchmark::DoNotOptimize(built);
    }
}
void BM_LimitsBuild(benchmark::State& state) { Build(state, ChainText(false, 0)); }
void BM_ClassesBuild(benchmark::State& state) { Build(state, ClassChainText()); }

// The figures alone, of a chain already built.
void BM_WorstCaseRssCompute(benchmark::State& state) {
    const Chain chain = Built(ChainText(false, 0));
    for (auto _ : state) {
        ChainFigures figures = ComputeChain(chain);
        benchmark::DoNotOptimize(figures);
    }
    state.SetItemsProcessed(state.iterations());
}

// Writing: the figures as the batch's answer, its line first (as StackLineAnswer writes it).
void Write(benchmark::State& state, const std::string& chain) {
    BindData();
    const ChainFigures figures = ComputeChain(Built(chain));
    for (auto _ : state) {
        std::string json = WithLine("{", 1);
        AppendChainJsonMembers(json, figures);
        benchmark::DoNotOptimize(json);
    }
}
void BM_LimitsWrite(benchmark::State& state) { Write(state, ChainText(false, 0)); }
void BM_ClassesWrite(benchmark::State& state) { Write(state, ClassChainText()); }

BENCHMARK(BM_BareNormalLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MonteCarloOneThread)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MonteCarloTwoThreads)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LimitsBatchLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LimitsRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LimitsBuild)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WorstCaseRssCompute)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LimitsWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClassesBatchLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClassesRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClassesBuild)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClassesWrite)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto& t = reporter.times;
    const auto bare = t.find("BM_BareNormalLoop");
    for (const auto& [name, threads] : {std::pair{"BM_MonteCarloOneThread", 1}, std::pair{"BM_MonteCarloTwoThreads", 2}}) {
        const auto chain = t.find(name);
        if (bare != t.end() && chain != t.end() && bare->second > 0) {
            std::printf("Monte Carlo of %llu samples x %d normal rows on %d thread(s) %.1f ms, bare loop of the same "
                        "draws on 1 thread %.1f ms: ratio %.2f%s\n",
                        static_cast<unsigned long long>(Samples), Rows, threads, chain->second, bare->second,
                        chain->second / bare->second, threads == 2 ? " (goal: at most 1)" : "");
        }
    }
    const auto time = [&](const char* name) {
        const auto found = t.find(name);
        return found != t.end() ? found->second : 0.0;
    };
    for (const auto& [kind, prefix] : {std::pair{"rows given by their limits", "BM_Limits"},
                                       std::pair{"classes, fits and general classes", "BM_Classes"}}) {
        const std::string p = prefix;
        const double line = time((p + "BatchLine").c_str());
        if (line <= 0) continue;
        std::printf("worst case and RSS of %d-row chains of %s as batch lines: %.0f chains a second, ratio to "
                    "100 000 a second %.2f (goal: at least 1); %.2f us a line: read %.2f, build %.2f, compute "
                    "%.2f, write %.2f\n",
                    Rows, kind, 1e6 / line, 1e6 / line / 100000.0, line, time((p + "Read").c_str()),
                    time((p + "Build").c_str()), time("BM_WorstCaseRssCompute"), time((p + "Write").c_str()));
    }
    return 0;
}
