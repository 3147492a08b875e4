// What pasmir-calc's sheet costs: a plain call (the figures as text) beside
// --output writing the sheet as PNG, SVG and PDF, each a fresh process. A plain
// call never loads the drawing module, so its time is the per-call cost of the
// command line; --output adds loading Qt and drawing on its offscreen platform.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Runs the program with its output thrown away; fails on any exit but 0.
void Run(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(arguments.front() + " failed");
}

std::string SheetPath(const char* extension) {
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp != nullptr ? tmp : "/tmp") + "/pasmir-bench-sheet." + extension;
}

void BM_PlainCall(benchmark::State& state) {
    for (auto _ : state) Run({PASMIR_CALC, "50", "H7/g6"});
}

void BM_Output(benchmark::State& state, const char* extension) {
    const std::string path = SheetPath(extension);
    for (auto _ : state) Run({PASMIR_CALC, "--output", path, "50", "H7/g6"});
    unlink(path.c_str());
}

}  // namespace

BENCHMARK(BM_PlainCall)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Output, png, "png")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Output, svg, "svg")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Output, pdf, "pdf")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
