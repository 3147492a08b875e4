// pasmir-calc --batch on one core: fits at work and press fits beside plain
// fits, each batch of the same sizes and fits as JSON lines. The goal: a batch
// with materials and temperatures, and a press-fit batch, each within 1,5
// times the time a request of the plain fit batch takes (at least 2/3 of its
// requests per second). Every request has a value; a batch that does not exit
// 0 is an error of the bench.
#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

const std::string Calc = PASMIR_CALC;
constexpr int Requests = 20000;
constexpr int Repeats = 5;

// Sizes across the ranges and fits with interference (whose assembly and press
// figures are all computed), clearance and transition.
std::vector<std::string> Lines(const std::string& extra, bool press = false) {
    const char* sizes[] = {"10", "25", "50", "80", "118", "250", "400"};
    const char* fits[] = {"H7/s6", "H7/u6", "H7/g6", "H7/k6", "H8/f7", "H7/r6", "P7/h6"};
    std::vector<std::string> lines;
    for (int i = 0; i < Requests; ++i) {
        const int size = i % 7, fit = (i / 7 + i) % 7;
        std::string line = std::string("{\"size\": ") + sizes[size] + ", \"class\": \"" + fits[fit] + "\"" + extra;
        if (press) {
            // A hub twice the size, a joint as long as the size.
            const double d = std::stod(sizes[size]);
            line += ", \"press\": {\"hub_diameter\": " + std::to_string(2 * d) + ", \"length\": " + sizes[size] + "}";
        }
        lines.push_back(line + "}");
    }
    return lines;
}

double BatchSeconds(const std::vector<std::string>& lines) {
    const fs::path input = fs::temp_directory_path() / ("pasmir-work-bench-" + std::to_string(::getpid()));
    {
        std::ofstream out(input);
        for (const std::string& line : lines) out << line << "\n";
    }
    std::vector<double> times;
    for (int i = 0; i <= Repeats; ++i) {  // the first warms the page cache
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input.c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        std::string program = Calc, batch = "--batch";
        char* argv[] = {program.data(), batch.data(), nullptr};
        const auto start = Clock::now();
        pid_t pid = 0;
        if (::posix_spawn(&pid, Calc.c_str(), &actions, nullptr, argv, environ) != 0) {
            throw std::runtime_error("cannot start " + Calc);
        }
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        ::waitpid(pid, &status, 0);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            throw std::runtime_error(Calc + " --batch did not exit 0: a request of the batch has no answer");
        }
        if (i > 0) times.push_back(seconds);
    }
    fs::remove(input);
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

int main() try {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    sched_setaffinity(0, sizeof one, &one);

    const double plain = BatchSeconds(Lines(""));
    const double atWork = BatchSeconds(Lines(", \"hole_material\": \"aluminium\", \"hole_temp\": 80, \"shaft_temp\": 20"));
    const double press = BatchSeconds(Lines(", \"hole_material\": \"cast-iron\", \"temp\": 60", true));
    std::printf("pasmir-calc --batch, %d fits as JSON lines, one core (median of %d)\n", Requests, Repeats);
    std::printf("  plain fits:                 %10.0f requests/s  (the floor of this bench)\n", Requests / plain);
    const auto report = [&](const char* name, double seconds) {
        const double ratio = seconds / plain;
        std::printf("  %-27s %10.0f requests/s  (%.2fx the plain batch's time; goal <= 1.5x: %s)\n", name,
                    Requests / seconds, ratio, ratio <= 1.5 ? "met" : "NOT met");
    };
    report("materials and temperatures:", atWork);
    report("press fits:", press);
    return 0;
} catch (const std::exception& error) {
    std::fprintf(stderr, "bench_fit_at_work: %s\n", error.what());
    return 1;
}
