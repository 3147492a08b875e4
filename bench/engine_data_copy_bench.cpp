// What the copy of the data files in memory costs and saves, on the real
// tolerance file: the first lookup of a bound file (read whole, checked against
// the build's digest), a lookup afterwards (the file's identity checked, the
// record found through the index), a fit's two lookups in one scope, beside the
// plain scan of the file per lookup that the copy replaces and the digest alone.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/recording_reporter.h"
#include "engine/built_data.h"
#include "engine/calc_state.h"
#include "engine/proc.h"
#include "engine/sha256.h"

namespace {

const std::string TolerancePath = std::string(PASMIR_DATA_DIR) + "/pasmir.dan";

// A field in the middle of the file's record order, at an everyday size.
using Lookup = std::optional<FoundDeviations> (*)(RecordFile&, std::uint8_t, std::string_view, std::uint8_t, double,
                                                 ToleranceRecord*, std::string_view);
std::optional<FoundDeviations> LookUpH11(Lookup lookup) {
    return lookup(State.ToleranceFile, 1, "H", 11, 50, nullptr, {});
}

void Bind() {
    ResetCalcState();
    FileMode = FileOpenMode::ReadOnly;
    State.ToleranceFile.Assign(TolerancePath);
    State.ToleranceFile.Expect(BuiltToleranceFile);
}

// A program's first computation (each pasmir-calc run, the window's first click).
void BM_FirstLookup_ReadAndChecked(benchmark::State& state) {
    for (auto _ : state) {
        Bind();
        benchmark::DoNotOptimize(LookUpH11(FindDeviations));
    }
}

// Every later click while the file stays as it is.
void BM_Lookup_FromTheCopy(benchmark::State& state) {
    Bind();
    for (int i = 0; i < 4; ++i) LookUpH11(FindDeviations);  // read, checked, indexed
    for (auto _ : state) {
        benchmark::DoNotOptimize(LookUpH11(FindDeviations));
    }
}

// Both sides of a fit, as one computation makes them.
void BM_FitLookups_InOneScope(benchmark::State& state) {
    Bind();
    for (int i = 0; i < 4; ++i) LookUpH11(FindDeviations);
    for (auto _ : state) {
        const DataSnapshotScope oneVersion;
        benchmark::DoNotOptimize(FindDeviations(State.ToleranceFile, 1, "H", 7, 50));
        benchmark::DoNotOptimize(FindDeviations(State.ToleranceFile, 0, "g", 6, 50));
    }
}

// What every lookup cost before: the file opened and scanned up to the record.
void BM_Lookup_PlainScan(benchmark::State& state) {
    Bind();
    for (auto _ : state) {
        benchmark::DoNotOptimize(LookUpH11(ScanDeviations));
    }
}

void BM_Sha256_ToleranceFile(benchmark::State& state) {
    std::FILE* in = std::fopen(TolerancePath.c_str(), "rb");
    std::vector<std::uint8_t> bytes(BuiltToleranceFile.Size);
    const bool read = in != nullptr && std::fread(bytes.data(), 1, bytes.size(), in) == bytes.size();
    if (in != nullptr) std::fclose(in);
    if (!read) {
        state.SkipWithError("cannot read the data file");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(Sha256(bytes));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

BENCHMARK(BM_FirstLookup_ReadAndChecked)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Sha256_ToleranceFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Lookup_PlainScan)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Lookup_FromTheCopy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FitLookups_InOneScope)->Unit(benchmark::kMicrosecond);


}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    auto& t = reporter.times;
    const double scan = t["BM_Lookup_PlainScan"];
    if (scan > 0) {
        std::printf("first lookup (read and checked): %.1f us, %.2fx a plain scan (%.1f us of it the digest)\n",
                    t["BM_FirstLookup_ReadAndChecked"], t["BM_FirstLookup_ReadAndChecked"] / scan,
                    t["BM_Sha256_ToleranceFile"]);
        std::printf("later lookup: %.2f us, %.4fx a plain scan; a fit's two lookups: %.2f us\n",
                    t["BM_Lookup_FromTheCopy"], t["BM_Lookup_FromTheCopy"] / scan, t["BM_FitLookups_InOneScope"]);
    }
    return 0;
}
