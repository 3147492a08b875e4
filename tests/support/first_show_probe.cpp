// Preloaded into a program under measurement or test: when the first top-level
// window is exposed, prints the monotonic clock and the processor time the
// process has used so far (all its threads), both in nanoseconds; at the first
// paint of a widget after that, the clock again; and quits the program, at once
// or PASMIR_PROBE_QUIT_AFTER_MS milliseconds after the expose (so that what the
// first paint and the first rounds of the event loop do is seen too). Just
// before it quits it prints the peak resident memory so far (VmHWM), so that
// what the program frees and touches while it exits is not counted.
//
//   first-show-ns N cpu-ns N
//   first-paint-ns N        (when a widget was painted before the quit)
//   vmhwm-kb N
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

namespace {

long long Nanoseconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

long PeakResidentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    }
    return -1;
}

class FirstShowProbe : public QObject {
public:
    // The window system's first expose of a window is the moment it can be seen.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!shown_ && event->type() == QEvent::Expose && watched->isWindowType()) {
            shown_ = true;
            std::printf("first-show-ns %lld cpu-ns %lld\n", Nanoseconds(CLOCK_MONOTONIC),
                        Nanoseconds(CLOCK_PROCESS_CPUTIME_ID));
            std::fflush(stdout);
            const char* delay = std::getenv("PASMIR_PROBE_QUIT_AFTER_MS");
            QTimer::singleShot(delay != nullptr ? std::atoi(delay) : 0, QCoreApplication::instance(), [] {
                std::printf("vmhwm-kb %ld\n", PeakResidentKb());
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        } else if (shown_ && !painted_ && event->type() == QEvent::Paint && watched->isWidgetType()) {
            // The paint event arrives before the widget draws: what it draws
            // lands when the event is handled, so the clock is read after that.
            painted_ = true;
            QTimer::singleShot(0, QCoreApplication::instance(), [] {
                std::printf("first-paint-ns %lld\n", Nanoseconds(CLOCK_MONOTONIC));
                std::fflush(stdout);
            });
        }
        return false;
    }

private:
    bool shown_ = false;
    bool painted_ = false;
};

void Install() { QCoreApplication::instance()->installEventFilter(new FirstShowProbe); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Install)
