// The About window: a fresh one on each opening, the main window disabled while
// it is open and enabled again whichever way it closes, and never lost behind
// the main window.
#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWindow>
#include <functional>

#include <gtest/gtest.h>

#include "gui/gui_support.h"
#include "ui/about.h"

namespace {

void DestroyClosedWindows() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

TForm2* OpenAbout(TForm1& main) {
    main.Oprogramie1->trigger();
    // A transient counts as active while the window it belongs to is; what
    // matters is that it is the application's active window itself.
    if (Form2 != nullptr) {
        EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == Form2; }, 2000));
    }
    return Form2;
}

TEST(AboutWindow, EachOpeningCreatesAFreshWindow) {
    WindowUnderTest w;
    w->show();
    for (int opening = 0; opening < 2; ++opening) {
        TForm2* about = OpenAbout(*w);
        ASSERT_NE(about, nullptr);
        QPointer<TForm2> watched(about);
        EXPECT_TRUE(about->isVisible());
        EXPECT_FALSE(about->isModal()) << "shown without waiting";
        EXPECT_EQ(about->Panel1->geometry(), QRect(4, 8, 201, 99));
        EXPECT_EQ(about->StaticText1->text(), QStringLiteral("Pasmir v 2.0"));
        EXPECT_TRUE(about->StaticText1->font().bold());
        EXPECT_EQ(about->size(), QSize(207, 147));
        EXPECT_EQ(about->minimumSize(), about->maximumSize());
        EXPECT_EQ(about->windowTitle(), QStringLiteral("O programie"));

        about->BitBtn1->click();
        DestroyClosedWindows();
        EXPECT_TRUE(watched.isNull()) << "the closed window was not destroyed";
        EXPECT_EQ(Form2, nullptr);
    }
}

TEST(AboutWindow, HasNoTitleBarButtonsAndStaysOnTop) {
    WindowUnderTest w;
    w->show();
    TForm2* about = OpenAbout(*w);
    ASSERT_NE(about, nullptr);
    const Qt::WindowFlags flags = about->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    for (Qt::WindowType button : {Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint,
                                  Qt::WindowMaximizeButtonHint, Qt::WindowCloseButtonHint}) {
        EXPECT_FALSE(flags.testFlag(button)) << std::hex << button;
    }
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    about->close();
    DestroyClosedWindows();
}

struct WayToClose {
    const char* name;
    std::function<void(TForm2&)> close;
};

class ClosingAbout : public ::testing::TestWithParam<WayToClose> {};

// While the About window is open the main window takes no input; afterwards it
// does again, however the About window was closed.
TEST_P(ClosingAbout, EnablesTheMainWindowAgain) {
    WindowUnderTest w;
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    TForm2* about = OpenAbout(*w);
    ASSERT_NE(about, nullptr);
    QPointer<TForm2> watched(about);
    EXPECT_FALSE(w->isEnabled());
    QTest::keyClicks(w->Edit1, QStringLiteral("50"));
    EXPECT_TRUE(w->Edit1->text().isEmpty()) << "the disabled main window took typing";
    const QPoint radioIndicator(6, w->RadioButton2->height() / 2);
    QTest::mouseClick(w->RadioButton2, Qt::LeftButton, Qt::NoModifier, radioIndicator);
    EXPECT_FALSE(w->RadioButton2->isChecked()) << "the disabled main window took a click";

    GetParam().close(*about);
    // The access key presses the button visibly: the click follows a moment later.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        DestroyClosedWindows();
        return watched.isNull();
    }, 2000));
    EXPECT_EQ(Form2, nullptr);
    EXPECT_TRUE(w->isEnabled());
    QTest::keyClicks(w->Edit1, QStringLiteral("50"));
    EXPECT_EQ(w->Edit1->text(), QStringLiteral("50"));
    QTest::mouseClick(w->RadioButton2, Qt::LeftButton, Qt::NoModifier, radioIndicator);
    EXPECT_TRUE(w->RadioButton2->isChecked());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ClosingAbout,
    ::testing::Values(
        WayToClose{"Button", [](TForm2& about) { QTest::mouseClick(about.BitBtn1, Qt::LeftButton); }},
        WayToClose{"ButtonAccessKey", [](TForm2& about) { QTest::keyClick(&about, Qt::Key_Z, Qt::AltModifier); }},
        WayToClose{"Escape", [](TForm2& about) { QTest::keyClick(&about, Qt::Key_Escape); }},
        WayToClose{"WindowManager", [](TForm2& about) { about.close(); }}),
    [](const ::testing::TestParamInfo<WayToClose>& info) { return std::string(info.param.name); });

// The window manager keeps a transient in front of the window it belongs to;
// one of Qt's hidden leader window would fall behind the main window.
TEST(AboutWindow, IsATransientOfTheMainWindowShownWithoutWaiting) {
    WindowUnderTest w;
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    TForm2* about = OpenAbout(*w);
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isWindow());
    EXPECT_EQ(about->parentWidget(), w.get());
    ASSERT_NE(about->windowHandle(), nullptr);
    EXPECT_EQ(about->windowHandle()->transientParent(), w->windowHandle());
    EXPECT_EQ(about->windowModality(), Qt::NonModal);
    EXPECT_FALSE(w->isEnabled());
    EXPECT_TRUE(about->isEnabled()) << "disabling the main window disabled the About window too";
    about->close();
    DestroyClosedWindows();
}

bool FocusIsIn(const QWidget* window) {
    return QApplication::activeWindow() == window && QApplication::focusWidget() != nullptr &&
           window->isAncestorOf(QApplication::focusWidget());
}

struct WayToLoseTheAboutWindow {
    const char* name;
    std::function<void(TForm2&)> lose;
};

class ActivatingTheMainWindow : public ::testing::TestWithParam<WayToLoseTheAboutWindow> {};

// Whatever hid the About window, activating the main window (a click on it, its
// taskbar entry) brings the About window to the front with the focus.
TEST_P(ActivatingTheMainWindow, BringsTheAboutWindowBackWithTheFocus) {
    WindowUnderTest w;
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    TForm2* about = OpenAbout(*w);
    ASSERT_NE(about, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return FocusIsIn(about); }, 2000));

    GetParam().lose(*about);
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return FocusIsIn(about) && !about->isMinimized(); }, 2000))
        << "active: " << (QApplication::activeWindow() != nullptr
                              ? QApplication::activeWindow()->objectName().toStdString()
                              : std::string("none"));
    EXPECT_TRUE(about->isVisible());
    EXPECT_FALSE(w->isEnabled());
    about->close();
    DestroyClosedWindows();
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ActivatingTheMainWindow,
    ::testing::Values(WayToLoseTheAboutWindow{"MainWindowActivated", [](TForm2&) {}},
                      WayToLoseTheAboutWindow{"Minimised", [](TForm2& about) { about.showMinimized(); }}),
    [](const ::testing::TestParamInfo<WayToLoseTheAboutWindow>& info) { return std::string(info.param.name); });

// Once closed, the About window does not come back when the main window is
// activated again.
TEST(AboutWindow, StaysClosedWhenTheMainWindowIsActivated) {
    WindowUnderTest w;
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    TForm2* about = OpenAbout(*w);
    ASSERT_NE(about, nullptr);
    QPointer<TForm2> watched(about);
    QTest::mouseClick(about->BitBtn1, Qt::LeftButton);
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == w.get(); }, 2000));
    QTest::qWait(50);
    EXPECT_TRUE(watched.isNull() || !watched->isVisible());
    DestroyClosedWindows();
    EXPECT_TRUE(watched.isNull());
    EXPECT_TRUE(w->isEnabled());
}

TEST(AboutWindow, OpensCentredOverTheMainWindow) {
    WindowUnderTest w;
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    for (const QPoint& place : {QPoint(0, 0), QPoint(120, 40), QPoint(700, 500)}) {
        w->move(place);
        QCoreApplication::processEvents();
        TForm2* about = OpenAbout(*w);
        ASSERT_NE(about, nullptr);
        const QPoint offset = about->geometry().center() - w->geometry().center();
        EXPECT_LE(offset.manhattanLength(), 2) << "main window at " << place.x() << "," << place.y();
        about->close();
        DestroyClosedWindows();
    }
}

}  // namespace
