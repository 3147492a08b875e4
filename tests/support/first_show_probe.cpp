// Preloaded into a program under measurement or test: when the first top-level
// window is exposed, prints the monotonic clock and the processor time the
// process has used so far (all its threads), both in nanoseconds, and quits the
// program, at once or PASMIR_PROBE_QUIT_AFTER_MS milliseconds later (so that
// what the first paint and the first rounds of the event loop do is seen too).
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

class FirstShowProbe : public QObject {
public:
    // The window system's first expose of a window is the moment it can be seen.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!seen_ && event->type() == QEvent::Expose && watched->isWindowType()) {
            seen_ = true;
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            timespec used{};
            clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
            std::printf("first-show-ns %lld cpu-ns %lld\n",
                        static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec,
                        static_cast<long long>(used.tv_sec) * 1000000000LL + used.tv_nsec);
            std::fflush(stdout);
            const char* delay = std::getenv("PASMIR_PROBE_QUIT_AFTER_MS");
            QTimer::singleShot(delay != nullptr ? std::atoi(delay) : 0, QCoreApplication::instance(),
                               &QCoreApplication::quit);
        }
        return false;
    }

private:
    bool seen_ = false;
};

void Install() { QCoreApplication::instance()->installEventFilter(new FirstShowProbe); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Install)
