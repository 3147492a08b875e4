// Preloaded into a program under measurement: when the first top-level window
// is shown, prints the monotonic clock in nanoseconds and quits the program.
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <cstdio>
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
            std::printf("first-show-ns %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
            std::fflush(stdout);
            QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool seen_ = false;
};

void Install() { QCoreApplication::instance()->installEventFilter(new FirstShowProbe); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Install)
