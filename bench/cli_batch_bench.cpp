// pasmir-calc --batch on one core: requests per second for a mix of single
// classes and fits, beside its input/output floor (pasmir_batch_io_floor: the
// same lines read and answers of the same shape written, nothing computed). The
// goals are at least 500,000 requests a second and at most 40 times the floor,
// with each data file read once per batch; the data files read per batch are
// counted from the process's own read total. Every request of the mix has a
// value, so a batch that does not exit 0 is an error of the bench, not a result.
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
const std::string IoFloor = PASMIR_BATCH_IO_FLOOR;
const fs::path DataDirectory = fs::path(PASMIR_CALC).parent_path();

constexpr int BatchRequests = 200000;
constexpr int Repeats = 5;

// Sizes across the ranges, classes of both sides, fits and general classes,
// each with a value at its size: above 500 mm the tables hold no ZC nor c, so
// there U11 stands for ZC11 and H11/d11 for H11/c11.
std::vector<std::string> RequestMix(int count) {
    const char* sizes[] = {"3", "12,5", "50", "118", "250", "630", "1600", "3150"};
    const char* classes[] = {"H7", "g6", "H7/g6", "H8/f7", "JS6", "k6", "P7/h6", "m", "ZC11", "H11/c11"};
    const char* classesAbove500[] = {"H7", "g6", "H7/g6", "H8/f7", "JS6", "k6", "P7/h6", "m", "U11", "H11/d11"};
    std::vector<std::string> requests;
    for (int i = 0; i < count; ++i) {
        const int size = i % 8, kind = (i / 8 + i) % 10;
        requests.push_back(std::string(sizes[size]) + " " + (size >= 5 ? classesAbove500 : classes)[kind]);
    }
    return requests;
}

struct Run {
    double seconds = 0.0;
    long long bytesRead = 0;  // everything the process read, standard input included
    int exitStatus = -1;      // the exit status, or -1 when a signal ended the process
};

// Starts the program (Calc unless another is named first) with standard input from `input` and output to /dev/null,
// and reads its read total before it is reaped.
Run RunProgram(const std::string& program, const std::vector<std::string>& arguments, const std::string& input) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input.empty() ? "/dev/null" : input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> pointers;
    for (std::string& a : argv) pointers.push_back(a.data());
    pointers.push_back(nullptr);
    const auto start = Clock::now();
    pid_t pid = 0;
    if (::posix_spawn(&pid, program.c_str(), &actions, nullptr, pointers.data(), environ) != 0) {
        throw std::runtime_error("cannot start " + program);
    }
    posix_spawn_file_actions_destroy(&actions);
    siginfo_t info{};
    if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) != 0) {
        throw std::runtime_error("cannot wait for " + program);
    }
    const auto end = Clock::now();
    Run run;
    run.exitStatus = info.si_code == CLD_EXITED ? info.si_status : -1;
    run.seconds = std::chrono::duration<double>(end - start).count();
    std::ifstream io("/proc/" + std::to_string(pid) + "/io");
    for (std::string key; io >> key;) {
        long long value = 0;
        io >> value;
        if (key == "rchar:") run.bytesRead = value;
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return run;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The median time of one batch of `requests`, whole, answered by `program`
// with `arguments`; the bytes it read beside its input go to `dataRead`.
// Throws when a batch does not exit 0.
double BatchSeconds(const std::string& program, const std::vector<std::string>& arguments,
                    const std::vector<std::string>& requests, long long* dataRead) {
    const fs::path input = fs::temp_directory_path() / ("pasmir-batch-bench-" + std::to_string(::getpid()));
    {
        std::ofstream out(input);
        for (const std::string& request : requests) out << request << "\n";
    }
    const long long inputBytes = static_cast<long long>(fs::file_size(input));
    const auto batch = [&] {
        const Run run = RunProgram(program, arguments, input.string());
        if (run.exitStatus != 0) {
            throw std::runtime_error(program + " exited with " + std::to_string(run.exitStatus) +
                                     ": a request of the batch has no answer");
        }
        return run;
    };
    batch();  // warm the page cache
    std::vector<double> times;
    for (int i = 0; i < Repeats; ++i) {
        const Run run = batch();
        times.push_back(run.seconds);
        if (dataRead != nullptr) *dataRead = run.bytesRead - inputBytes;
    }
    fs::remove(input);
    return Median(times);
}

}  // namespace

int main() try {
    // One core, for the child processes too.
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    sched_setaffinity(0, sizeof one, &one);

    const long long dataBytes = static_cast<long long>(fs::file_size(DataDirectory / "pasmir.dan") +
                                                       fs::file_size(DataDirectory / "t_ogolne.dan"));
    long long batchRead = 0;
    const std::vector<std::string> mix = RequestMix(BatchRequests);
    const double batchSeconds = BatchSeconds(Calc, {"--batch"}, mix, &batchRead);
    const double floorSeconds = BatchSeconds(IoFloor, {}, mix, nullptr);
    const double batchPerRequest = batchSeconds / BatchRequests;
    // The general classes' file holds 32 records: what is left is the cost of
    // everything around the lookups (reading, parsing, formatting, writing).
    std::vector<std::string> general;
    for (int i = 0; i < BatchRequests; ++i) general.push_back(std::to_string(1 + i % 1000) + " " + "fmcv"[i % 4]);
    const double generalPerRequest = BatchSeconds(Calc, {"--batch"}, general, nullptr) / BatchRequests;

    const double perSecond = 1.0 / batchPerRequest;
    const double ratio = batchSeconds / floorSeconds;
    std::printf("pasmir-calc --batch, %d requests (single classes, fits, general classes), one core\n",
                BatchRequests);
    std::printf("  batch:        %10.0f requests/s  (%.3f us a request; goal >= 500000/s: %s)\n", perSecond,
                batchPerRequest * 1e6, perSecond >= 500000 ? "met" : "NOT met");
    std::printf("  floor:        %10.0f requests/s  (the same lines read, answers of the same shape written)\n",
                BatchRequests / floorSeconds);
    std::printf("  ratio batch / floor: %.1fx (goal <= 40: %s)\n", ratio, ratio <= 40 ? "met" : "NOT met");
    std::printf("  data files read per batch: %.1f times (both files, %lld bytes; goal: once)\n",
                static_cast<double>(batchRead) / static_cast<double>(dataBytes), dataBytes);
    std::printf("  general classes alone (a 384-byte file): %.0f requests/s, the cost around the lookups\n",
                1.0 / generalPerRequest);
    return 0;
} catch (const std::exception& error) {
    std::fprintf(stderr, "bench_cli_batch: %s\n", error.what());
    return 1;
}
