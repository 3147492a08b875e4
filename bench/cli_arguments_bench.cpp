// pasmir-calc's command line: one long word (up to 131,071 bytes, the longest
// argument the kernel passes) parted into a size and classes. The goal is time
// linear in the word's length (Google Benchmark's fitted complexity: O(N)).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "cli/arguments.h"

namespace {

// Letters all along the size, so that every place could start a class.
void ParseLongWord(benchmark::State& state) {
    const auto length = static_cast<std::size_t>(state.range(0));
    std::string word;
    while (word.size() + 5 < length) word += "5e5H";
    word += "H7/g6";
    const std::vector<std::string> arguments{word};
    for (auto _ : state) benchmark::DoNotOptimize(ParseArguments(arguments));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(ParseLongWord)->RangeMultiplier(4)->Range(512, 131071)->Complexity();

// One run of letters: every place starts a run of letters that reaches the end.
void ParseLongLetterRun(benchmark::State& state) {
    const auto length = static_cast<std::size_t>(state.range(0));
    const std::vector<std::string> arguments{std::string(length - 2, 'a') + "H7"};
    for (auto _ : state) benchmark::DoNotOptimize(ParseArguments(arguments));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(ParseLongLetterRun)->RangeMultiplier(4)->Range(512, 131071)->Complexity();

}  // namespace

BENCHMARK_MAIN();
