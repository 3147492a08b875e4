// Tolerance chains. Monte Carlo of 1 000 000 samples of a 20-row normal chain
// on 1 and 2 threads beside a bare loop that draws and sums the same 20 000 000
// normal variates with the same generator on one thread (goal: the chain on 2
// threads takes no longer than the bare loop, ratio at most 1); and worst case
// and RSS of 20-row chains (goal: at least 100 000 chains a second), also
// measured from the file's text to the JSON answer as a batch line takes them.
// Prints the ratios after the table.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <utility>
#include <variant>

#include "bench/recording_reporter.h"
#include "core/chain_json.h"
#include "core/chain_request.h"
#include "core/chain_sampler.h"
#include "core/tolerance_chain.h"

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

Chain Built(const std::string& text) { return std::get<Chain>(ChainOfText(text)); }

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
void BM_WorstCaseRssFromText(benchmark::State& state) {
    const std::string text = ChainText(false, 0);
    for (auto _ : state) {
        std::string json = ChainJson(ComputeChain(Built(text)));
        benchmark::DoNotOptimize(json);
    }
    state.SetItemsProcessed(state.iterations());
}

// The figures alone, of a chain already built.
void BM_WorstCaseRssCompute(benchmark::State& state) {
    const Chain chain = Built(ChainText(false, 0));
    for (auto _ : state) {
        ChainFigures figures = ComputeChain(chain);
        benchmark::DoNotOptimize(figures);
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_BareNormalLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MonteCarloOneThread)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MonteCarloTwoThreads)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WorstCaseRssFromText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WorstCaseRssCompute)->Unit(benchmark::kMicrosecond);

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
    const auto compute = t.find("BM_WorstCaseRssCompute");
    if (compute != t.end() && compute->second > 0) {
        std::printf("worst case and RSS of %d-row chains: %.0f chains a second, ratio to 100 000 a second %.2f "
                    "(goal: at least 1)\n",
                    Rows, 1e6 / compute->second, 1e6 / compute->second / 100000.0);
    }
    const auto text = t.find("BM_WorstCaseRssFromText");
    if (text != t.end() && text->second > 0) {
        std::printf("the same from the file's text to the JSON answer: %.0f chains a second (reading the JSON "
                    "and writing the answer included; no goal)\n",
                    1e6 / text->second);
    }
    return 0;
}
