// Closing the main window ends the program, also while the About window is
// still open: the About window must not keep the event loop alive on its own.
#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include "gui/gui_support.h"
#include "ui/about.h"

namespace {

// The event loop's exit code when it was still running long after the main
// window closed; no ordinary quit gives it.
constexpr int StillRunning = 77;
constexpr int GiveUpAfterMs = 10000;

TEST(QuitWithAboutOpen, ClosingTheMainWindowEndsTheEventLoop) {
    ASSERT_TRUE(QApplication::quitOnLastWindowClosed());
    WindowUnderTest w;
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    w->Oprogramie1->trigger();
    const QPointer<QWidget> about = Form2;
    ASSERT_FALSE(about.isNull()) << "the About window did not open";
    ASSERT_TRUE(about->isVisible());

    // The user closes the main window from the window manager; the About window
    // stays where it is.
    QTimer::singleShot(0, w.get(), [&w] { w->close(); });
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(StillRunning); });
    giveUp.start(GiveUpAfterMs);
    const int exitCode = QApplication::exec();

    EXPECT_EQ(exitCode, 0) << "the program went on running with only the About window open";
    EXPECT_FALSE(w->isVisible());
    delete about.data();
}

}  // namespace
