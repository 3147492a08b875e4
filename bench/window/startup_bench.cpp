// Start-up of the real program binary beside two yardsticks that have nothing
// of this project (pasmir_empty_window): a Qt main window of the same style and
// size with nothing in it at all, and the same window showing one label. Each
// run starts a program afresh with the probe preloaded, which reports the first
// expose of a window (the map), the first paint after it, and the peak resident
// memory (VmHWM) after an idle second, before the program starts to exit. The
// programs run in turn, their order turned every round, so that a change of
// load on the machine falls on all alike.
//
// The window is really mapped on an X server: the one of DISPLAY when set,
// otherwise an Xvfb started for the run when one is installed; without either
// the programs draw offscreen. PASMIR_STARTUP_PROGRAM names another binary to
// measure, e.g. the installed /usr/bin/pasmir.
//
// PASMIR_STARTUP_FONT_ROOT names a folder that font packages were unpacked
// into, so that the three programs start as on a desktop with many fonts
// without installing them:
//
//   apt-get download fonts-noto-core fonts-dejavu-core fonts-dejavu-extra fonts-liberation2
//   for p in *.deb; do dpkg -x "$p" /tmp/fonts-root; done
//   PASMIR_STARTUP_FONT_ROOT=/tmp/fonts-root build/bin/bench_startup
//
// The programs then read a configuration of the benchmark's own: the system's
// (FONTCONFIG_FILE or /etc/fonts/fonts.conf), the packages' own rules from
// <root>/etc/fonts/conf.d, their fonts under <root>/usr/share/fonts, and a
// cache folder of its own, filled by fc-cache before the first run and removed
// at the end; nothing of the system is written.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "median.h"

namespace {

struct RunResult {
    double mapSeconds = 0;    // to the first expose of a window
    double paintSeconds = 0;  // to the first paint after it
    double cpuSeconds = 0;    // processor time of all its threads until the window was shown
    long peakRssKb = 0;       // VmHWM after an idle second
};

long long NowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

std::string ProgramUnderTest() {
    const char* chosen = std::getenv("PASMIR_STARTUP_PROGRAM");
    return chosen != nullptr && *chosen != '\0' ? chosen : PASMIR_PROGRAM_PATH;
}

RunResult RunOnce(const std::vector<std::string>& command, int attemptsLeft = 3) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) throw std::runtime_error("pipe");
    const long long start = NowNs();
    pid_t child = fork();
    if (child == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        setenv("LD_PRELOAD", PASMIR_PROBE_PATH, 1);
        setenv("PASMIR_PROBE_QUIT_AFTER_MS", "1000", 1);
        std::vector<char*> argv;
        for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(pipeFds[1]);
    std::string output;
    char chunk[256];
    ssize_t got;
    while ((got = read(pipeFds[0], chunk, sizeof chunk)) > 0) output.append(chunk, static_cast<std::size_t>(got));
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    long long shown = 0, cpu = 0, painted = 0;
    long peak = -1;
    const std::size_t paintAt = output.find("first-paint-ns ");
    const std::size_t peakAt = output.find("vmhwm-kb ");
    const bool complete = std::sscanf(output.c_str(), "first-show-ns %lld cpu-ns %lld", &shown, &cpu) == 2 &&
                          paintAt != std::string::npos &&
                          std::sscanf(output.c_str() + paintAt, "first-paint-ns %lld", &painted) == 1 &&
                          peakAt != std::string::npos &&
                          std::sscanf(output.c_str() + peakAt, "vmhwm-kb %ld", &peak) == 1 && WIFEXITED(status);
    if (!complete) {
        // Seen once in hundreds of runs on a loaded machine: a run that never
        // got its window. Another run replaces it; three in a row are a fault.
        std::fprintf(stderr, "%s did not report its first show, paint and memory (status %d)\n",
                     command[0].c_str(), status);
        if (attemptsLeft > 1) return RunOnce(command, attemptsLeft - 1);
        throw std::runtime_error(command[0] + " did not report its first show");
    }
    return {static_cast<double>(shown - start) / 1e9, static_cast<double>(painted - start) / 1e9,
            static_cast<double>(cpu) / 1e9, peak};
}

// An Xvfb of our own when no X server is given: it writes its display number
// to a pipe once it accepts clients, and is stopped when the benchmark ends.
class OwnXServer {
public:
    OwnXServer() {
        if (std::getenv("DISPLAY") != nullptr || std::getenv("QT_QPA_PLATFORM") != nullptr) return;
        int fds[2];
        if (pipe(fds) != 0) return;
        server_ = fork();
        if (server_ == 0) {
            close(fds[0]);
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, STDERR_FILENO);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "1024x768x24",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        char number[32] = {};
        const ssize_t got = server_ > 0 ? read(fds[0], number, sizeof number - 1) : -1;
        close(fds[0]);
        if (got > 0) {
            setenv("DISPLAY", (":" + std::string(number, static_cast<std::size_t>(got) - 1)).c_str(), 1);
        } else {
            Stop();
        }
    }
    ~OwnXServer() { Stop(); }
    OwnXServer(const OwnXServer&) = delete;
    OwnXServer& operator=(const OwnXServer&) = delete;

private:
    void Stop() {
        if (server_ <= 0) return;
        kill(server_, SIGTERM);
        waitpid(server_, nullptr, 0);
        server_ = -1;
    }
    pid_t server_ = -1;
};

// A font configuration of the system's fonts and the fonts unpacked under a
// folder (see the top of this file), current for the programs the benchmark
// starts while it lives.
class DesktopFonts {
public:
    DesktopFonts() {
        const char* root = std::getenv("PASMIR_STARTUP_FONT_ROOT");
        if (root == nullptr || *root == '\0') {
            description_ = "the system's fonts, " + CountOfFaces() + " faces";
            return;
        }
        const std::filesystem::path fonts = std::filesystem::path(root) / "usr/share/fonts";
        if (!std::filesystem::is_directory(fonts)) throw std::runtime_error(fonts.string() + " is no folder");
        char pattern[] = "/tmp/bench-startup-fonts-XXXXXX";
        if (mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp");
        folder_ = pattern;
        const char* system = std::getenv("FONTCONFIG_FILE");
        const std::string systemFile = system != nullptr && *system != '\0' ? system : "/etc/fonts/fonts.conf";
        const std::filesystem::path configFile = folder_ / "fonts.conf";
        std::ofstream config(configFile);
        // The cache folder comes first: fc-cache writes to the first one it may write to.
        config << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n<fontconfig>\n"
               << "  <cachedir>" << (folder_ / "cache").string() << "</cachedir>\n"
               << "  <include>" << systemFile << "</include>\n"
               << "  <include ignore_missing=\"yes\">" << (std::filesystem::path(root) / "etc/fonts/conf.d").string()
               << "</include>\n"
               << "  <dir>" << fonts.string() << "</dir>\n</fontconfig>\n";
        config.close();
        setenv("FONTCONFIG_FILE", configFile.c_str(), 1);
        if (std::system("fc-cache >/dev/null 2>&1") != 0) throw std::runtime_error("fc-cache failed");
        description_ = "the system's fonts and those under " + fonts.string() + ", " + CountOfFaces() +
                       " faces (FONTCONFIG_FILE=" + configFile.string() + ")";
    }
    ~DesktopFonts() {
        if (!folder_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(folder_, ignored);
        }
    }
    DesktopFonts(const DesktopFonts&) = delete;
    DesktopFonts& operator=(const DesktopFonts&) = delete;
    const std::string& Description() const { return description_; }

private:
    static std::string CountOfFaces() {
        std::FILE* list = popen("fc-list 2>/dev/null | wc -l", "r");
        if (list == nullptr) return "?";
        char line[32] = {};
        const bool read = std::fgets(line, sizeof line, list) != nullptr;
        pclose(list);
        std::string count = read ? line : "?";
        while (!count.empty() && (count.back() == '\n' || count.back() == ' ')) count.pop_back();
        return count;
    }
    std::filesystem::path folder_;
    std::string description_;
};

struct Totals {
    std::vector<double> map, paint, cpu;
    std::vector<long> rss;
    void Add(const RunResult& r) {
        map.push_back(r.mapSeconds);
        paint.push_back(r.paintSeconds);
        cpu.push_back(r.cpuSeconds);
        rss.push_back(r.peakRssKb);
    }
};

Totals program, empty, label;

// One iteration runs the three programs, in an order turned every round. The
// iteration's time is the program's map time.
void BM_StartupProgramBesideEmptyWindows(benchmark::State& state) {
    const std::vector<std::string> commands[] = {
        {ProgramUnderTest()}, {PASMIR_EMPTY_WINDOW_PATH}, {PASMIR_EMPTY_WINDOW_PATH, "label"}};
    Totals* totals[] = {&program, &empty, &label};
    int round = 0;
    for (auto _ : state) {
        double programMap = 0;
        for (int i = 0; i < 3; ++i) {
            const int which = (round + i) % 3;
            const RunResult run = RunOnce(commands[which]);
            totals[which]->Add(run);
            if (which == 0) programMap = run.mapSeconds;
        }
        ++round;
        state.SetIterationTime(programMap);
    }
}

BENCHMARK(BM_StartupProgramBesideEmptyWindows)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

void PrintBeside(const char* what, double ours, double emptyWindow, double labelWindow, const char* unit,
                 const char* goal) {
    std::printf("%s: program %.1f %s, empty window %.1f, one-label window %.1f; ratio to empty %.3f%s, to "
                "one-label %.3f\n",
                what, ours, unit, emptyWindow, labelWindow, ours / emptyWindow, goal, ours / labelWindow);
}

}  // namespace

int main(int argc, char** argv) {
    OwnXServer xServer;
    const DesktopFonts fonts;
    if (std::getenv("DISPLAY") == nullptr && std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!program.map.empty()) {
        const char* display = std::getenv("DISPLAY");
        std::printf("program: %s\n", ProgramUnderTest().c_str());
        std::printf("window system: %s\n", display != nullptr ? display : "offscreen");
        std::printf("fonts: %s\n", fonts.Description().c_str());
        std::printf("medians of %zu runs each; the floor is the truly empty window\n", program.map.size());
        PrintBeside("map", Median(program.map) * 1e3, Median(empty.map) * 1e3, Median(label.map) * 1e3, "ms",
                    " (goal <= 1.3)");
        PrintBeside("first paint", Median(program.paint) * 1e3, Median(empty.paint) * 1e3,
                    Median(label.paint) * 1e3, "ms", "");
        // Less moved by other work on the machine than the time to the window.
        PrintBeside("processor time to the map", Median(program.cpu) * 1e3, Median(empty.cpu) * 1e3,
                    Median(label.cpu) * 1e3, "ms", "");
        PrintBeside("peak resident memory after an idle second", static_cast<double>(Median(program.rss)),
                    static_cast<double>(Median(empty.rss)), static_cast<double>(Median(label.rss)), "KiB",
                    " (goal <= 1.15)");
    }
    return 0;
}
