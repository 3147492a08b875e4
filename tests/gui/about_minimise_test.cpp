// The About window minimised from its title bar while the main window is shown
// comes back at once, without the main window being activated; minimised with
// the main window, it stays so until the main window is back.
#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include "gui/gui_support.h"
#include "ui/about.h"

namespace {

class AboutMinimised : public ::testing::Test {
protected:
    void SetUp() override {
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        w->Oprogramie1->trigger();
        about = Form2;
        ASSERT_FALSE(about.isNull());
    }
    void TearDown() override {
        if (about) about->close();
    }
    WindowUnderTest w;
    QPointer<TForm2> about;
};

TEST_F(AboutMinimised, ComesBackAtOnceWhileTheMainWindowIsShown) {
    about->showMinimized();
    EXPECT_TRUE(QTest::qWaitFor([&] { return about && !about->isMinimized() && about->isVisible(); }, 1000));
    EXPECT_FALSE(w->isEnabled()) << "the main window must wait for the About window";
}

TEST_F(AboutMinimised, StaysMinimisedWithTheMainWindow) {
    w->showMinimized();
    about->showMinimized();
    QTest::qWait(50);
    EXPECT_TRUE(about->isMinimized()) << "brought back over a minimised main window";
}

}  // namespace
