// pasmir-calc --batch on one core: requests per second for a mix of single
// classes and fits, beside a shell loop of one process per request and beside
// the floor of reading both data files from the page cache. The goal is at
// least 100,000 requests a second with each data file read once per batch; the
// data files read per batch are counted from the process's own read total.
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
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

const std::string Calc = PASMIR_CALC;
const fs::path DataDirectory = fs::path(PASMIR_CALC).parent_path();

constexpr int BatchRequests = 20000;
constexpr int LoopRequests = 200;
constexpr int Repeats = 5;

// Sizes across the ranges, classes of both sides, fits and general classes.
std::vector<std::string> RequestMix(int count) {
    const char* sizes[] = {"3", "12,5", "50", "118", "250", "630", "1600", "3150"};
    const char* classes[] = {"H7", "g6", "H7/g6", "H8/f7", "JS6", "k6", "P7/h6", "m", "ZC11", "H11/c11"};
    std::vector<std::string> requests;
    for (int i = 0; i < count; ++i) {
        requests.push_back(std::string(sizes[i % 8]) + " " + classes[(i / 8 + i) % 10]);
    }
    return requests;
}

struct Run {
    double seconds = 0.0;
    long long bytesRead = 0;  // everything the process read, standard input included
};

// Starts the program with standard input from `input` and output to /dev/null,
// and reads its read total before it is reaped.
Run RunProgram(const std::vector<std::string>& arguments, const std::string& input) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input.empty() ? "/dev/null" : input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> argv{Calc};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> pointers;
    for (std::string& a : argv) pointers.push_back(a.data());
    pointers.push_back(nullptr);
    const auto start = Clock::now();
    pid_t pid = 0;
    if (::posix_spawn(&pid, Calc.c_str(), &actions, nullptr, pointers.data(), environ) != 0) {
        throw std::runtime_error("cannot start " + Calc);
    }
    posix_spawn_file_actions_destroy(&actions);
    siginfo_t info{};
    ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT);
    const auto end = Clock::now();
    Run run;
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

// Open, read whole and close both data files, as a lookup that reads each file
// once must at least do.
double ReadBothFilesSeconds() {
    std::vector<char> buffer(1 << 20);
    std::vector<double> times;
    for (int i = 0; i < 50; ++i) {
        const auto start = Clock::now();
        for (const char* name : {"pasmir.dan", "t_ogolne.dan"}) {
            const int fd = ::open((DataDirectory / name).c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0) throw std::runtime_error(std::string("cannot open ") + name);
            while (::read(fd, buffer.data(), buffer.size()) > 0) {
            }
            ::close(fd);
        }
        times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    return Median(times);
}

// The median time a request of one batch of `requests` takes; the data-file
// bytes the batch read go to `dataRead`.
double BatchSecondsPerRequest(const std::vector<std::string>& requests, long long* dataRead) {
    const fs::path input = fs::temp_directory_path() / ("pasmir-batch-bench-" + std::to_string(::getpid()));
    {
        std::ofstream out(input);
        for (const std::string& request : requests) out << request << "\n";
    }
    const long long inputBytes = static_cast<long long>(fs::file_size(input));
    RunProgram({"--batch"}, input.string());  // warm the page cache
    std::vector<double> times;
    for (int i = 0; i < Repeats; ++i) {
        const Run run = RunProgram({"--batch"}, input.string());
        times.push_back(run.seconds);
        if (dataRead != nullptr) *dataRead = run.bytesRead - inputBytes;
    }
    fs::remove(input);
    return Median(times) / static_cast<double>(requests.size());
}

}  // namespace

int main() {
    // One core, for the child processes too.
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    sched_setaffinity(0, sizeof one, &one);

    const long long dataBytes = static_cast<long long>(fs::file_size(DataDirectory / "pasmir.dan") +
                                                       fs::file_size(DataDirectory / "t_ogolne.dan"));
    long long batchRead = 0;
    const double batchPerRequest = BatchSecondsPerRequest(RequestMix(BatchRequests), &batchRead);
    // The general classes' file holds 32 records: what is left is the cost of
    // everything around the lookups (reading, parsing, formatting, writing).
    std::vector<std::string> general;
    for (int i = 0; i < BatchRequests; ++i) general.push_back(std::to_string(1 + i % 1000) + " " + "fmcv"[i % 4]);
    const double generalPerRequest = BatchSecondsPerRequest(general, nullptr);

    std::vector<double> loopTimes;
    const std::vector<std::string> mix = RequestMix(LoopRequests);
    for (const std::string& request : mix) {
        std::istringstream words(request);
        std::vector<std::string> arguments;
        for (std::string word; words >> word;) arguments.push_back(word);
        loopTimes.push_back(RunProgram(arguments, "").seconds);
    }
    const double loopPerRequest = Median(loopTimes);
    const double floor = ReadBothFilesSeconds();

    const double perSecond = 1.0 / batchPerRequest;
    std::printf("pasmir-calc --batch, %d requests (single classes, fits, general classes), one core\n",
                BatchRequests);
    std::printf("  batch:        %10.0f requests/s  (%.3f us a request; goal >= 100000/s: %s)\n", perSecond,
                batchPerRequest * 1e6, perSecond >= 100000 ? "met" : "NOT met");
    std::printf("  data files read per batch: %.1f times (both files, %lld bytes; goal: once)\n",
                static_cast<double>(batchRead) / static_cast<double>(dataBytes), dataBytes);
    std::printf("  general classes alone (a 384-byte file): %.0f requests/s, the cost around the lookups\n",
                1.0 / generalPerRequest);
    std::printf("  shell loop:   %10.0f requests/s  (one process a request, median of %d)\n", 1.0 / loopPerRequest,
                LoopRequests);
    std::printf("  floor:        %10.3f us to read both data files from the page cache\n", floor * 1e6);
    std::printf("  ratio shell loop / batch, per request: %.1fx\n", loopPerRequest / batchPerRequest);
    std::printf("  ratio batch request / floor (reading both files once): %.3fx\n", batchPerRequest / floor);
    return 0;
}
