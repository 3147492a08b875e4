#pragma once
// The window on a 1366 by 768 screen at a ratio that leaves too little height
// for it with the diagram: opening the diagram brings it into view, and the
// keys a control leaves unused scroll the window: PageDown and PageUp a page,
// the arrows a step, Home and End to either end. The including test defines
// kRatio and kFreeHeight (768 divided by the ratio) and names the suite DIAGRAM_SCROLL_SUITE.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include "engine/calc_state.h"
#include "gui/gui_support.h"

namespace {

QScrollArea* Holder(TForm1& w) { return qobject_cast<QScrollArea*>(w.centralWidget()); }

QRect ShownPart(TForm1& w) {
    QWidget* viewport = Holder(w)->viewport();
    return QRect(w.Client->mapFrom(viewport, QPoint(0, 0)), viewport->size()).intersected(w.Client->rect());
}

class DIAGRAM_SCROLL_SUITE : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_DOUBLE_EQ(qApp->devicePixelRatio(), kRatio) << "run this program at its ratio";
        ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry().height(), kFreeHeight)
            << "run this program on the screen of its .screens.json";
        w_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w_.get()));
        QApplication::setActiveWindow(w_.get());
        QTest::mouseClick(w_->BitBtn1, Qt::LeftButton);
        QTest::qWait(20);
        ASSERT_EQ(w_->Client->height(), 612);
    }
    TForm1& W() { return *w_; }
    WindowUnderTest w_;
};

TEST_F(DIAGRAM_SCROLL_SUITE, OpeningTheDiagramBringsItIntoView) {
    const QRect diagram(0, W().Diagram.Top, 293, 612 - W().Diagram.Top);
    ASSERT_GE(Holder(W())->viewport()->height(), diagram.height()) << "the case needs room for the whole diagram";
    EXPECT_TRUE(ShownPart(W()).contains(diagram)) << ShownPart(W()).top() << ".." << ShownPart(W()).bottom();
    // Closed and opened again, from the top of the window.
    QTest::mouseClick(W().BitBtn1, Qt::LeftButton);
    Holder(W())->verticalScrollBar()->setValue(0);
    QTest::mouseClick(W().BitBtn1, Qt::LeftButton);
    QTest::qWait(20);
    EXPECT_TRUE(ShownPart(W()).contains(diagram));
}

TEST_F(DIAGRAM_SCROLL_SUITE, UnusedKeysScrollTheWindow) {
    QScrollBar* bar = Holder(W())->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    struct Step {
        QWidget* focus;
        Qt::Key key;
        int expected;  // -1: below the value before, +1: above it, 0: unchanged; 'T' the top, 'B' the bottom
    };
    QWidget* button = W().BitBtn1;
    QWidget* size = W().Edit1;
    for (const Step& s : {Step{button, Qt::Key_Home, 'T'}, Step{button, Qt::Key_PageDown, +1},
                          Step{button, Qt::Key_End, 'B'}, Step{button, Qt::Key_PageUp, -1},
                          Step{button, Qt::Key_Down, +1}, Step{button, Qt::Key_Up, -1},
                          Step{size, Qt::Key_PageUp, -1}, Step{size, Qt::Key_PageDown, +1},
                          Step{size, Qt::Key_End, 0}}) {
        SCOPED_TRACE(testing::Message() << s.focus->objectName().toStdString() << " " << QKeySequence(s.key).toString().toStdString());
        s.focus->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == s.focus; }, 1000));
        if (s.expected == -1 && bar->value() == bar->minimum()) bar->setValue(bar->maximum());
        if (s.expected == +1 && bar->value() == bar->maximum()) bar->setValue(bar->minimum());
        const int before = bar->value();
        QTest::keyClick(s.focus, s.key);
        switch (s.expected) {
            case 'T': EXPECT_EQ(bar->value(), bar->minimum()); break;
            case 'B': EXPECT_EQ(bar->value(), bar->maximum()); break;
            case 0: EXPECT_EQ(bar->value(), before) << "the size box's own key"; break;
            default: EXPECT_EQ(bar->value() > before ? 1 : bar->value() < before ? -1 : 0, s.expected) << before << " " << bar->value() << " " << QApplication::focusWidget()->objectName().toStdString(); break;
        }
    }
}

}  // namespace
