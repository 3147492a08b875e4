// The fit finder in-process over the built data file, at sizes from 0,5 to
// 3150 mm and for a narrow, a wide and an empty window (nothing qualifies, so
// the nearest misses are sought), beside a floor: the same pairs of classes
// with their clearances compared against the window in a plain loop of whole
// numbers, which any search must at least do. Also its worst case (every
// grade pair, -10..+10 mm, every fit kept, at the size with the most fits:
// 15,354 over 1 up to 3 mm; goal: at most 1 ms) beside a second floor, its
// answer copied fit by fit, which any search must at least build; the same at
// 0,5 mm (where the classes ISO 286 leaves unused up to 1 mm are no
// candidates); a typical search for the ten best (goal: at most 0,2 ms); and
// pasmir-calc --find as a whole process beside one pasmir-calc 50 H7/g6 (goal:
// at most 3 times that).
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fcntl.h>
#include <map>
#include <utility>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/fit_finder.h"
#include "engine/calc_state.h"
#include "core/data_binding.h"
#include "bench/recording_reporter.h"

// POSIX leaves this declaration to the program; RunCalc passes it on so that the child gets the
// same environment as the benchmark.
extern char** environ;

namespace {

const std::string Calc = PASMIR_CALC;

struct Window {
    const char* name;
    std::int64_t minTenths, maxTenths;
};
// Narrow: a few fits; wide: most of the usual clearances; empty: beyond every
// clearance, so that nothing qualifies.
constexpr Window Windows[] = {{"narrow", 90, 120}, {"wide", 90, 500}, {"empty", 5000000, 5000001}};
constexpr double Sizes[] = {0.5, 3, 50, 400, 1600, 3150};
// Every class has a value over 1 mm, and the classes of range 1 (up to 3 mm)
// give the most fits of every grade pair between -10 and +10 mm.
constexpr double WorstSize = 3;
constexpr Window Typical{"wide", 90, 500};


FitQuery Search(double size, const Window& window, std::size_t limit, bool allGrades = false) {
    FitQuery query;
    query.Size = size;
    query.SizeText = std::to_string(size);
    query.MinTenths = window.minTenths;
    query.MaxTenths = window.maxTenths;
    query.System = FitSystem::Both;
    query.Limit = limit;
    query.AllGrades = allGrades;
    return query;
}

void BindBuiltData() {
    ResetCalcState();
    BindProgramDataFiles(std::string(PASMIR_BUILT_DATA_DIR) + "/");
}

// The fits a search of every fit keeps.
std::size_t FitsOf(double size, const Window& window, bool allGrades) {
    BindBuiltData();
    return FindFits(Search(size, window, 0, allGrades)).Fits.size();
}

void BM_Search(benchmark::State& state, double size, Window window, std::size_t limit, bool allGrades) {
    BindBuiltData();
    const FitQuery query = Search(size, window, limit, allGrades);
    for (auto _ : state) {
        FitAnswer answer = FindFits(query);
        benchmark::DoNotOptimize(answer);
    }
}

// The classes of both sides with a value at the size, as the search sees them:
// the answer of a search that keeps every fit of every grade pair of both systems.
std::pair<std::vector<ClassAtSize>, std::vector<ClassAtSize>> ClassesAt(double size) {
    BindBuiltData();
    const FitAnswer all = FindFits(Search(size, {"all", -1000000000, 1000000000}, 0, true));
    std::map<std::string, ClassAtSize> holes, shafts;
    for (const FitCandidate& fit : all.Fits) {
        holes.emplace(fit.HoleClass.Designation(), fit.HoleClass);
        shafts.emplace(fit.ShaftClass.Designation(), fit.ShaftClass);
    }
    std::pair<std::vector<ClassAtSize>, std::vector<ClassAtSize>> classes;
    for (const auto& [name, c] : holes) classes.first.push_back(c);
    for (const auto& [name, c] : shafts) classes.second.push_back(c);
    return classes;
}

// The floor: every pair the search weighs (H with every shaft, every hole
// with h, of every grade), its clearances and the window's test, and a count.
void BM_Floor(benchmark::State& state, double size, Window window) {
    struct Limits {
        std::int64_t upper, lower;
    };
    const auto [holeClasses, shaftClasses] = ClassesAt(size);
    std::vector<Limits> holes, shafts, basisHoles, basisShafts;
    for (const ClassAtSize& c : holeClasses) (c.Letter == "H" ? basisHoles : holes).push_back({c.Upper, c.Lower});
    for (const ClassAtSize& c : shaftClasses) (c.Letter == "h" ? basisShafts : shafts).push_back({c.Upper, c.Lower});
    const auto count = [&window](const std::vector<Limits>& someHoles, const std::vector<Limits>& someShafts) {
        std::size_t qualified = 0;
        for (const Limits& hole : someHoles) {
            for (const Limits& shaft : someShafts) {
                const std::int64_t least = hole.lower - shaft.upper, most = hole.upper - shaft.lower;
                qualified += least >= window.minTenths && most <= window.maxTenths;
            }
        }
        return qualified;
    };
    for (auto _ : state) {
        // H with every shaft, every other hole with h: each pair once.
        std::size_t qualified = count(basisHoles, shafts) + count(basisHoles, basisShafts) + count(holes, basisShafts);
        benchmark::DoNotOptimize(qualified);
    }
}

// The other floor of a search that keeps many fits: making its answer. The
// worst case's fits copied one by one into a new answer, as any search must
// at least build them (the texts and figures each fit carries).
void BM_AnswerFloor(benchmark::State& state, double size, Window window) {
    BindBuiltData();
    const FitAnswer answer = FindFits(Search(size, window, 0, true));
    for (auto _ : state) {
        std::vector<FitCandidate> copy;
        copy.reserve(answer.Fits.size());
        for (const FitCandidate& fit : answer.Fits) copy.push_back(fit);
        benchmark::DoNotOptimize(copy);
    }
}

std::string CaseName(double size, const Window& window) {
    char name[64];
    std::snprintf(name, sizeof name, "%g/%s", size, window.name);
    return name;
}

// Runs pasmir-calc with the arguments, its output sent to /dev/null, and waits for it.
void RunCalc(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    // argv needs writable char pointers, so the strings are copied. Both copies must stay alive
    // and unresized until the spawn, since argv points into their buffers.
    std::string program = Calc;
    argv.push_back(program.data());
    std::vector<std::string> copies = arguments;
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The mode is 0 because nothing is created, only opened.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // The program is taken as a path, with no PATH search, and failure comes back as the return
    // value, not through errno.
    const int error = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) throw std::runtime_error("cannot start " + program);
    int status = 0;
    // A signal can interrupt the wait and make it return -1 while the child still runs, so it is
    // repeated.
    while (waitpid(pid, &status, 0) < 0) {
    }
    // A failed run must not count as a fast one, so death by signal or a nonzero exit code ends
    // the benchmark with an exception.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("pasmir-calc failed");
}

void BM_Process_Compute(benchmark::State& state) {
    for (auto _ : state) RunCalc({"50", "H7/g6"});
}

void BM_Process_Find(benchmark::State& state) {
    for (auto _ : state) RunCalc({"--find", "50", "0.009", "0.05", "--limit", "0"});
}

BENCHMARK(BM_Process_Compute)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Process_Find)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    for (const double size : Sizes) {
        for (const Window& window : Windows) {
            const std::string name = CaseName(size, window);
            benchmark::RegisterBenchmark(("BM_Search/" + name).c_str(), BM_Search, size, window, std::size_t{10},
                                         false)
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark(("BM_Floor/" + name).c_str(), BM_Floor, size, window)
                ->Unit(benchmark::kMicrosecond);
        }
    }
    const Window everything{"all", -100000, 100000};  // -10..+10 mm
    benchmark::RegisterBenchmark("BM_Search/worst", BM_Search, WorstSize, everything, std::size_t{0}, true)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_Floor/worst", BM_Floor, WorstSize, everything)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_AnswerFloor/worst", BM_AnswerFloor, WorstSize, everything)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_Search/worst_0.5", BM_Search, 0.5, everything, std::size_t{0}, true)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_Floor/worst_0.5", BM_Floor, 0.5, everything)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_Search/typical", BM_Search, 50.0, Typical, std::size_t{10}, false)
        ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto& t = reporter.times;
    const auto at = [&t](const std::string& name) {
        const auto it = t.find(name);
        return it == t.end() ? -1.0 : it->second;
    };
    std::printf("\nsearch (ten best kept) beside its floor (the same pairs compared in a plain loop), us:\n");
    for (const double size : Sizes) {
        for (const Window& window : Windows) {
            const std::string name = CaseName(size, window);
            const double search = at("BM_Search/" + name), floor = at("BM_Floor/" + name);
            std::printf("  %-14s search %8.1f  floor %6.1f  ratio %6.1f\n", name.c_str(), search, floor,
                        floor > 0 ? search / floor : 0.0);
        }
    }
    const double worst = at("BM_Search/worst"), worstFloor = at("BM_Floor/worst");
    const double answerFloor = at("BM_AnswerFloor/worst");
    const double worstHalf = at("BM_Search/worst_0.5"), worstHalfFloor = at("BM_Floor/worst_0.5");
    const double typical = at("BM_Search/typical"), typicalFloor = at("BM_Floor/50/wide");
    // A benchmark left out by --benchmark_filter has no time: its goal is not judged.
    const auto goal = [](double time, double most) {
        return time < 0 ? "not run" : time <= most ? "met" : "NOT met";
    };
    const auto ratio = [](double time, double floor) { return floor > 0 ? time / floor : 0.0; };
    std::printf("worst case (%g mm, every grade pair, -10..+10 mm, all %zu fits): %.1f us (goal <= 1000: %s), "
                "floor %.1f us, ratio %.1f\n",
                WorstSize, FitsOf(WorstSize, everything, true), worst, goal(worst, 1000), worstFloor,
                ratio(worst, worstFloor));
    std::printf("  its answer copied fit by fit: %.1f us; the search beside both floors together: ratio %.1f\n",
                answerFloor, ratio(worst, answerFloor + worstFloor));
    std::printf("the same at 0,5 mm (all %zu fits): %.1f us (goal <= 1000: %s), floor %.1f us, ratio %.1f\n",
                FitsOf(0.5, everything, true), worstHalf, goal(worstHalf, 1000), worstHalfFloor,
                ratio(worstHalf, worstHalfFloor));
    std::printf("typical top ten (50 mm, 0,009..0,05 mm): %.1f us (goal <= 200: %s), floor %.1f us, ratio %.1f\n",
                typical, goal(typical, 200), typicalFloor, ratio(typical, typicalFloor));
    const double compute = at("BM_Process_Compute"), find = at("BM_Process_Find");
    if (compute > 0 && find > 0) {
        std::printf("pasmir-calc --find %.2f ms, pasmir-calc 50 H7/g6 %.2f ms, ratio %.2f (goal: at most 3)\n", find,
                    compute, find / compute);
    }
    return 0;
}
