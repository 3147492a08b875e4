// A 1024 by 600 screen at ratio 2 leaves 300 pixels of height: neither the
// window at start (375 pixels with its menu bar) nor the window with the
// diagram (631) fits. The window ends at the free area, the client keeps its
// full size and scrolls, and everything in it can be brought into view.
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include "engine/calc_state.h"
#include "gui/compute_user_actions.h"
#include "gui/diagram_fit_h7g6.h"
#include "gui/gui_support.h"

namespace {

class SmallScreen : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_DOUBLE_EQ(qApp->devicePixelRatio(), 2.0) << "run this program with QT_SCALE_FACTOR=2";
        ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry().height(), 300)
            << "run this program on the screen of its .screens.json";
    }
};

QScrollArea* Holder(TForm1& w) { return qobject_cast<QScrollArea*>(w.centralWidget()); }

// The part of the client the window shows now, in the client's coordinates.
QRect ShownPart(TForm1& w) {
    QWidget* viewport = Holder(w)->viewport();
    return QRect(w.Client->mapFrom(viewport, QPoint(0, 0)), viewport->size()).intersected(w.Client->rect());
}

// Client height (without the diagram, with it) and what must come into view.
struct FitCase {
    const char* name;
    bool diagram;
    int clientHeight;
};

class WindowOnTheSmallScreen : public SmallScreen, public ::testing::WithParamInterface<FitCase> {};

TEST_P(WindowOnTheSmallScreen, EndsAtTheFreeAreaAndScrollsItsFullSizeClient) {
    WindowUnderTest w;
    const QRect area = w->screen()->availableGeometry();
    w->move(area.left() + 10, area.top() + 120);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    if (GetParam().diagram) QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
    QTest::qWait(20);

    EXPECT_EQ(w->Client->size(), QSize(293, GetParam().clientHeight)) << "the content keeps its size";
    EXPECT_LE(w->frameGeometry().height(), area.height());
    EXPECT_TRUE(area.contains(w->frameGeometry())) << "moved up into the free area";
    EXPECT_EQ(w->minimumSize(), w->maximumSize()) << "the user could resize the window";
    QScrollBar* bar = Holder(*w)->verticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    EXPECT_GE(w->width(), 293 + bar->width()) << "the scroll bar covers part of the client";
    EXPECT_EQ(ShownPart(*w).width(), 293);

    if (GetParam().diagram) {
        EXPECT_EQ(ShownPart(*w).bottom(), GetParam().clientHeight - 1) << "the diagram opens out of sight";
    } else {
        EXPECT_EQ(ShownPart(*w).top(), 0) << "the window opens on the controls";
    }
    bar->setValue(bar->maximum());
    EXPECT_EQ(ShownPart(*w).bottom(), GetParam().clientHeight - 1) << "the bottom cannot be reached";
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowOnTheSmallScreen,
                         ::testing::Values(FitCase{"Start", false, 356}, FitCase{"Diagram", true, 612}),
                         [](const auto& info) { return std::string(info.param.name); });

// The diagram keeps its scale: H7 and g6 at 50 mm span 112 and 72 pixels of
// the window's coordinates, as on a large screen.
TEST_F(SmallScreen, TheDiagramKeepsItsScale) {
    WindowUnderTest w;
    ShowDiagramOfH7g6At50(*w);
    EXPECT_EQ(Form1->Diagram.ZeroLineY, Form1->Diagram.Top + 128);
    const QImage image = w->Client->grab().toImage();
    int holeRows = 0;
    for (int y = 0; y < image.height(); ++y) holeRows += image.pixel(2 * 40, y) == qRgb(0, 0, 255) ? 1 : 0;
    EXPECT_EQ(holeRows, 2 * 112);
}

// Moving the focus with the keyboard brings the control into view.
TEST_F(SmallScreen, AFocusedControlIsScrolledIntoView) {
    WindowUnderTest w;
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    QApplication::setActiveWindow(w.get());
    QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
    QScrollBar* bar = Holder(*w)->verticalScrollBar();
    bar->setValue(bar->maximum());
    ASSERT_FALSE(ShownPart(*w).intersects(w->CheckBox2->geometry()));
    w->BitBtn1->setFocus();
    QTest::keyClick(w->BitBtn1, Qt::Key_Tab, Qt::ShiftModifier);
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    ASSERT_TRUE(w->Client->isAncestorOf(focused));
    EXPECT_TRUE(ShownPart(*w).contains(QRect(focused->mapTo(w->Client, QPoint(0, 0)), focused->size())))
        << focused->objectName().toStdString();
}

// Back to the normal height the window is as small as it can be again.
TEST_F(SmallScreen, ClosingTheDiagramGivesTheStartSizeBack) {
    WindowUnderTest w;
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    const QSize start = w->size();
    QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
    QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(w->size(), start);
    EXPECT_EQ(w->Client->height(), 356);
}

}  // namespace
