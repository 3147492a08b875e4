// The window moved between screens at ratio 2: on the desk's screen (720
// pixels of height) the window with the diagram fits whole; on the laptop's
// (384) it ends at the free area and scrolls; back on the desk it is whole
// again. Each change of screen fits the window anew.
#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include "gui/gui_support.h"

namespace {

QScreen* ScreenNamed(const QString& name) {
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->name() == name) return screen;
    }
    return nullptr;
}

TEST(ScreenChange, EachScreenFitsTheWindowAnew) {
    ASSERT_DOUBLE_EQ(qApp->devicePixelRatio(), 2.0) << "run this program with QT_SCALE_FACTOR=2";
    QScreen* desk = ScreenNamed(QStringLiteral("Desk"));
    QScreen* laptop = ScreenNamed(QStringLiteral("Laptop"));
    ASSERT_NE(desk, nullptr) << "run this program on the screens of its .screens.json";
    ASSERT_NE(laptop, nullptr);
    WindowUnderTest w;
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    w->windowHandle()->setScreen(desk);
    QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
    QTest::qWait(20);
    const QSize whole = w->size();
    auto* holder = qobject_cast<QScrollArea*>(w->centralWidget());
    ASSERT_NE(holder, nullptr);
    struct Step {
        QScreen* screen;
        bool scrolls;
    };
    for (const Step& s : {Step{desk, false}, Step{laptop, true}, Step{desk, false}, Step{laptop, true}}) {
        SCOPED_TRACE(s.screen->name().toStdString());
        // Dragged there: the window lands low on the screen, which it then belongs to.
        w->move(s.screen->availableGeometry().topLeft() + QPoint(10, 40));
        w->windowHandle()->setScreen(s.screen);
        // The platform reports the move and the new screen as it gets to them.
        (void)QTest::qWaitFor(
            [&] {
                return holder->verticalScrollBar()->isVisible() == s.scrolls &&
                       (s.scrolls ? s.screen->availableGeometry().contains(w->frameGeometry()) : w->size() == whole);
            },
            2000);
        EXPECT_EQ(w->screen(), s.screen);
        EXPECT_EQ(holder->verticalScrollBar()->isVisible(), s.scrolls);
        EXPECT_EQ(w->Client->size(), QSize(293, 612)) << "the content keeps its size";
        if (s.scrolls) {
            EXPECT_LE(w->frameGeometry().height(), s.screen->availableGeometry().height());
            EXPECT_TRUE(s.screen->availableGeometry().contains(w->frameGeometry()));
        } else {
            EXPECT_EQ(w->size(), whole);
        }
        EXPECT_EQ(w->minimumSize(), w->maximumSize()) << "the user could resize the window";
    }
}

}  // namespace
