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

// The main window on screen with the About window opened over it; whatever the
// case leaves open is closed at its end.
class AboutWindowOpen : public ::testing::Test {
protected:
    void SetUp() override {
        main_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main_.get()));
        about_ = OpenAbout(*main_);
        ASSERT_FALSE(about_.isNull());
    }
    void TearDown() override {
        if (!about_.isNull()) about_->close();
        DestroyClosedWindows();
    }
    TForm1& Main() { return *main_; }
    TForm2& About() { return *about_; }
    bool AboutDestroyed() const { return about_.isNull(); }

private:
    WindowUnderTest main_;
    QPointer<TForm2> about_;
};

// Something done to the open About window, named for the case.
struct AboutAction {
    const char* name;
    std::function<void(TForm2&)> act;
};

std::string ActionName(const ::testing::TestParamInfo<AboutAction>& info) { return info.param.name; }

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

TEST_F(AboutWindowOpen, HasNoTitleBarButtonsAndStaysOnTop) {
    const Qt::WindowFlags flags = About().windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    for (Qt::WindowType button : {Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint,
                                  Qt::WindowMaximizeButtonHint, Qt::WindowCloseButtonHint}) {
        EXPECT_FALSE(flags.testFlag(button)) << std::hex << button;
    }
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
}

class ClosingAbout : public AboutWindowOpen, public ::testing::WithParamInterface<AboutAction> {};

// While the About window is open the main window takes no input; afterwards it
// does again, however the About window was closed.
TEST_P(ClosingAbout, EnablesTheMainWindowAgain) {
    TForm1& w = Main();
    EXPECT_FALSE(w.isEnabled());
    QTest::keyClicks(w.Edit1, QStringLiteral("50"));
    EXPECT_TRUE(w.Edit1->text().isEmpty()) << "the disabled main window took typing";
    const QPoint radioIndicator(6, w.RadioButton2->height() / 2);
    QTest::mouseClick(w.RadioButton2, Qt::LeftButton, Qt::NoModifier, radioIndicator);
    EXPECT_FALSE(w.RadioButton2->isChecked()) << "the disabled main window took a click";

    GetParam().act(About());
    // The access key presses the button visibly: the click follows a moment later.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        DestroyClosedWindows();
        return AboutDestroyed();
    }, 2000));
    EXPECT_EQ(Form2, nullptr);
    EXPECT_TRUE(w.isEnabled());
    QTest::keyClicks(w.Edit1, QStringLiteral("50"));
    EXPECT_EQ(w.Edit1->text(), QStringLiteral("50"));
    QTest::mouseClick(w.RadioButton2, Qt::LeftButton, Qt::NoModifier, radioIndicator);
    EXPECT_TRUE(w.RadioButton2->isChecked());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ClosingAbout,
    ::testing::Values(
        AboutAction{"Button", [](TForm2& about) { QTest::mouseClick(about.BitBtn1, Qt::LeftButton); }},
        AboutAction{"ButtonAccessKey", [](TForm2& about) { QTest::keyClick(&about, Qt::Key_Z, Qt::AltModifier); }},
        AboutAction{"Escape", [](TForm2& about) { QTest::keyClick(&about, Qt::Key_Escape); }},
        AboutAction{"WindowManager", [](TForm2& about) { about.close(); }}),
    ActionName);

// The window manager keeps a transient in front of the window it belongs to;
// one of Qt's hidden leader window would fall behind the main window.
TEST_F(AboutWindowOpen, IsATransientOfTheMainWindowShownWithoutWaiting) {
    EXPECT_TRUE(About().isWindow());
    EXPECT_EQ(About().parentWidget(), &Main());
    ASSERT_NE(About().windowHandle(), nullptr);
    EXPECT_EQ(About().windowHandle()->transientParent(), Main().windowHandle());
    EXPECT_EQ(About().windowModality(), Qt::NonModal);
    EXPECT_FALSE(Main().isEnabled());
    EXPECT_TRUE(About().isEnabled()) << "disabling the main window disabled the About window too";
}

bool FocusIsIn(const QWidget* window) {
    return QApplication::activeWindow() == window && QApplication::focusWidget() != nullptr &&
           window->isAncestorOf(QApplication::focusWidget());
}

class ActivatingTheMainWindow : public AboutWindowOpen, public ::testing::WithParamInterface<AboutAction> {};

// Whatever hid the About window, activating the main window (a click on it, its
// taskbar entry) brings the About window to the front with the focus.
TEST_P(ActivatingTheMainWindow, BringsTheAboutWindowBackWithTheFocus) {
    TForm2& about = About();
    ASSERT_TRUE(QTest::qWaitFor([&] { return FocusIsIn(&about); }, 2000));

    GetParam().act(about);
    // What the window system does on a click on the main window or its taskbar
    // entry (QWidget::activateWindow would do nothing: a window whose
    // transient is active counts as active itself).
    Main().windowHandle()->requestActivate();
    EXPECT_TRUE(QTest::qWaitFor([&] { return FocusIsIn(&about) && !about.isMinimized(); }, 2000))
        << "active: " << (QApplication::activeWindow() != nullptr
                              ? QApplication::activeWindow()->objectName().toStdString()
                              : std::string("none"));
    EXPECT_TRUE(about.isVisible());
    EXPECT_FALSE(Main().isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ActivatingTheMainWindow,
    ::testing::Values(AboutAction{"MainWindowActivated", [](TForm2&) {}},
                      AboutAction{"Minimised", [](TForm2& about) { about.showMinimized(); }}),
    ActionName);

// Once closed, the About window does not come back when the main window is
// activated before the closed window has been destroyed. (The case keeps the
// closed window alive to look at it: the event processing that carries the
// activation would destroy it at once.)
TEST_F(AboutWindowOpen, StaysClosedWhenTheMainWindowIsActivated) {
    TForm2* about = &About();
    about->setAttribute(Qt::WA_DeleteOnClose, false);
    about->BitBtn1->click();
    Main().windowHandle()->requestActivate();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &Main(); }, 2000));
    QTest::qWait(20);
    EXPECT_FALSE(about->isVisible());
    EXPECT_TRUE(Main().isEnabled());
    delete about;
    EXPECT_EQ(Form2, nullptr);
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
