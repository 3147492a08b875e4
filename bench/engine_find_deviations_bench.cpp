// The scan of the file from the disk (ScanDeviations, the reference the copy in
// memory is compared with) on a full tolerance file (41,328 records) for a
// record at the start, the middle and the end, beside the floor: open, read the
// whole file into memory once, close. The goal is the worst scan within 3x the
// floor. Lookups from the copy are measured by bench_engine_data_copy_bench.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/calc_state.h"
#include "engine/proc.h"
#include "engine/records.h"
#include "bench/recording_reporter.h"

namespace fs = std::filesystem;

namespace {

// Two sides, 28 letters, 18 grades and 41 size ranges: 2 * 28 * 18 * 41 = 41,328. The loops of
// WriteSyntheticFile must give the same product, or TheFile rejects what they wrote.
constexpr std::size_t FullRecordCount = 2 * 28 * 18 * 41;
constexpr std::uintmax_t FullFileSize = FullRecordCount * ToleranceRecordSize;

constexpr std::array<const char*, 28> HoleLetters = {"A", "B", "C",  "CD", "D", "E", "EF", "F", "FG", "G",
                                                     "H", "J", "JS", "K",  "M", "N", "P",  "R", "S",  "T",
                                                     "U", "V", "X",  "Y",  "Z", "ZA", "ZB", "ZC"};

// Upper bounds of the 41 size ranges; the bound itself lies in its range.
constexpr std::array<double, 41> RangeUpperBounds = {
    3,   6,   10,  14,  18,  24,  30,  40,  50,  65,  80,   100,  120,  140,  160,  180,  200,  225,  250,  280, 315,
    355, 400, 450, 500, 560, 630, 710, 800, 900, 1000, 1120, 1250, 1400, 1600, 1800, 2000, 2240, 2500, 2800, 3150};

// A file with every combination once, for when the real data file is not built yet.
std::string WriteSyntheticFile() {
    // The process id in the name keeps runs at the same time apart. The directory holds nothing
    // but this file, so main can remove it whole.
    const fs::path dir = fs::temp_directory_path() / ("pasmir-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string path = (dir / "pasmir.dan").string();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // The nesting fixes the record order: side, letter, grade, range. Each side fills 28 * 18 * 41
    // = 20,664 records, holes first.
    for (std::uint8_t hole : {1, 0}) {
        for (const char* upper : HoleLetters) {
            std::string letter(upper);
            if (hole == 0)
                for (char& c : letter) c = static_cast<char>(c - 'A' + 'a');
            // Shaft classes carry the same letters in lower case, so "JS" becomes "js".
            for (std::uint8_t grade = 1; grade <= 18; ++grade) {
                for (std::uint8_t range = 1; range <= 41; ++range) {
                    ToleranceRecord r;
                    r.Hole = hole;
                    r.Grade = grade;
                    r.LetterLength = static_cast<std::uint8_t>(letter.size());
                    for (std::size_t i = 0; i < letter.size(); ++i) r.Letter[i] = letter[i];
                    r.RangeIndex = range;
                    // Made-up deviations, symmetric about zero: grade 7 in range 9 gets +79 and
                    // -79. They need not be unique, since the side, letter, grade and range
                    // already tell the records apart.
                    r.Upper = grade * 10 + range;
                    r.Lower = -(grade * 10 + range);
                    const auto bytes = EncodeToleranceRecord(r);
                    out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
                }
            }
        }
    }
    if (!out) throw std::runtime_error("cannot write " + path);
    return path;
}

struct BenchFile {
    std::string path;
    bool synthetic = false;
    std::vector<std::uint8_t> bytes;
};

// Chosen and loaded once, on the first call, and shared by every benchmark afterwards. main makes
// that first call before any benchmark runs, so neither writing nor loading the file falls into a
// measured time.
const BenchFile& TheFile() {
    static const BenchFile file = [] {
        BenchFile f;
        const fs::path real = fs::path(PASMIR_DATA_DIR) / "pasmir.dan";
        std::error_code error;
        // With an error code, file_size does not throw for a missing file but returns the largest
        // uintmax_t, which differs from FullFileSize, so a missing file and one of another size
        // both lead to the synthetic one.
        if (fs::file_size(real, error) == FullFileSize) {
            f.path = real.string();
        } else {
            f.path = WriteSyntheticFile();
            f.synthetic = true;
        }
        std::ifstream in(f.path, std::ios::binary);
        f.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // QueryForRecord and RunLookup copy records out of these bytes by index without a bounds
        // check; they rely on this exact size.
        if (f.bytes.size() != FullFileSize) throw std::runtime_error("unexpected size of " + f.path);
        return f;
    }();
    return file;
}

struct Query {
    std::uint8_t hole;
    std::string letter;
    std::uint8_t grade;
    double size;
};

// The query that the record at `index` answers, whatever order the file has.
Query QueryForRecord(std::size_t index) {
    const auto& bytes = TheFile().bytes;
    ToleranceRecordBytes raw;
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(index * ToleranceRecordSize), raw.size(), raw.begin());
    const ToleranceRecord r = DecodeToleranceRecord(raw);
    // Checked before use: the length limits what is read from Letter, and the range index minus
    // one subscripts RangeUpperBounds. Range 9, for example, gives element 8, a size of 50.
    if (r.LetterLength < 1 || r.LetterLength > 2 || r.RangeIndex < 1 || r.RangeIndex > 41)
        throw std::runtime_error("malformed record " + std::to_string(index));
    return {r.Hole, std::string(r.Letter.data(), r.LetterLength), r.Grade, RangeUpperBounds[r.RangeIndex - 1]};
}

// Turns the record at the index into a query, makes sure the scan really ends at that record, and
// only then times the same scan.
void RunLookup(benchmark::State& state, std::size_t index) {
    ResetCalcState();
    FileMode = FileOpenMode::ReadOnly;
    State.ToleranceFile.Assign(TheFile().path);
    const Query q = QueryForRecord(index);
    ToleranceRecord last;
    ScanDeviations(State.ToleranceFile, q.hole, q.letter, q.grade, q.size, &last);  // also warms the page cache
    // Compares the encoded bytes of the record the scan ended on with those at the index. Had it
    // stopped at an earlier record, the bytes and records reported below would be too high for the
    // work done.
    if (EncodeToleranceRecord(last) != [&] {
            ToleranceRecordBytes raw;
            std::copy_n(TheFile().bytes.begin() + static_cast<std::ptrdiff_t>(index * ToleranceRecordSize),
                        raw.size(), raw.begin());
            return raw;
        }()) {
        state.SkipWithError("the lookup stopped at another record (duplicate combination in the file?)");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(ScanDeviations(State.ToleranceFile, q.hole, q.letter, q.grade, q.size));
    }
    // The scan reads every record up to and including the one found, hence index + 1: the first
    // record counts as one read, the last as 41,328.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>((index + 1) * ToleranceRecordSize));
    state.counters["records_read"] = static_cast<double>(index + 1);
}

void BM_FindDeviations_FirstRecord(benchmark::State& state) { RunLookup(state, 0); }
// Index 20,664; in the synthetic file this is the first shaft record, "a" of grade 1 in range 1.
void BM_FindDeviations_MiddleRecord(benchmark::State& state) { RunLookup(state, FullRecordCount / 2); }
void BM_FindDeviations_LastRecord(benchmark::State& state) { RunLookup(state, FullRecordCount - 1); }

// The least any lookup of the last record can cost: the same file, opened, read
// whole into memory with one buffer and closed.
void BM_Floor_ReadWholeFile(benchmark::State& state) {
    const std::string& path = TheFile().path;
    // The spare byte keeps the requested length above zero once the whole file is in, so the last
    // read really asks for more and gets the end of the file.
    std::vector<std::uint8_t> buffer(FullFileSize + 1);
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            state.SkipWithError("cannot open the file");
            return;
        }
        std::size_t total = 0;
        // A read may return less than asked for, so the pieces are gathered one after another
        // until nothing more comes.
        for (;;) {
            const ssize_t got = ::read(fd, buffer.data() + total, buffer.size() - total);
            if (got <= 0) break;
            total += static_cast<std::size_t>(got);
        }
        ::close(fd);
        // Keeps the compiler from treating the buffer and the total as unused results.
        benchmark::DoNotOptimize(buffer.data());
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(FullFileSize));
}

// main looks the times up by these function names and divides them by one another, so a renamed
// benchmark must be renamed there too, and all four must keep the same unit.
BENCHMARK(BM_Floor_ReadWholeFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindDeviations_FirstRecord)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindDeviations_MiddleRecord)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindDeviations_LastRecord)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::printf("data file: %s (%s)\n", TheFile().path.c_str(),
                TheFile().synthetic ? "synthetic, every combination once" : "the built data file");
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto& t = reporter.times;
    // A benchmark left out by a filter has no entry. find leaves it absent, and the ratio is
    // printed only if the floor and at least one scan were timed.
    const auto floor = t.find("BM_Floor_ReadWholeFile");
    double worst = 0;
    for (const char* name : {"BM_FindDeviations_FirstRecord", "BM_FindDeviations_MiddleRecord",
                             "BM_FindDeviations_LastRecord"}) {
        if (auto it = t.find(name); it != t.end() && it->second > worst) worst = it->second;
    }
    if (floor != t.end() && floor->second > 0 && worst > 0) {
        // A worst scan of 1200 us over a floor of 500 us gives 2.40, within the goal. The ratio is
        // only printed and does not change the exit code.
        const double ratio = worst / floor->second;
        std::printf("worst lookup %.1f us, floor %.1f us, ratio %.2f (goal: at most 3)\n", worst, floor->second,
                    ratio);
    }
    // Removes the whole parent directory, so the test for a synthetic file is essential: for the
    // built file the parent is the real data directory.
    if (TheFile().synthetic) fs::remove_all(fs::path(TheFile().path).parent_path());
    return 0;
}
