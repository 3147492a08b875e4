// How the result panel repaints after "Przelicz": the value labels paint their
// own background, so that a new result repaints them alone and not the group
// box and client area beneath; and that changes no pixel of what is shown.
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QObject>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <map>

#include <gtest/gtest.h>

#include "gui/compute_fixture.h"

namespace {

// Counts the paint events of every widget it is installed on.
class PaintEvents : public QObject {
public:
    void Watch(QWidget* widget) { widget->installEventFilter(this); }
    int Of(const QObject* widget) const {
        const auto found = counts_.find(widget);
        return found == counts_.end() ? 0 : found->second;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++counts_[watched];
        return false;
    }

private:
    std::map<const QObject*, int> counts_;
};

// The fit H7/g6 of 50 mm is shown; then another clearance fit (H7/f7), or an
// interference fit (H7/p6), whose captions "Wmin=" and "Wmax=" have a W that
// reaches into the box of the fit value to its left.
class PanelRepaint : public WindowCase {
protected:
    void SetUp() override {
        UseData({H7At50(), G6At50(), MakeToleranceRecord(0, 7, "f", Range40_50, -25, -50),
                 MakeToleranceRecord(0, 6, "p", Range40_50, 42, 26)});
        W().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&W()));
        user::ChooseTab(W(), 2);
        user::TypeSize(W(), "50");
        user::ChooseArbitraryFit(W(), "H", "7", "g", "6");
        user::Compute(W());
        Settle();
    }
    static void Settle() {
        for (int i = 0; i < 3; ++i) QGuiApplication::sync();
    }
    void ComputeInterferenceFit() {
        user::Choose(W().ComboBox3, "p");
        user::Choose(W().ComboBox4, "6");
        user::Compute(W());
        Settle();
        ASSERT_EQ(FitLine(W()), QStringList({"Wmin=", "0,001", "Wmax=", "0,042"}));
    }
};

// The captions stay, so nothing but the values needs repainting in the panel.
TEST_F(PanelRepaint, ANewResultRepaintsTheValueLabelsButNotTheGroupBoxBeneath) {
    user::Choose(W().ComboBox3, "f");
    user::Choose(W().ComboBox4, "7");
    Settle();
    PaintEvents paints;
    paints.Watch(W().GroupBox2);
    for (QLabel* label : ResultLabels(W())) paints.Watch(label);
    user::Compute(W());
    Settle();
    ASSERT_EQ(FitLine(W()), QStringList({"Lmax=", "0,075", "Lmin=", "0,025"}));
    EXPECT_EQ(paints.Of(W().GroupBox2), 0);
    // The hole column kept its texts, so its labels were left alone, although
    // the computation blanks the panel before it writes the new values.
    for (QLabel* label : ColumnLabels(W(), Side::Hole)) {
        SCOPED_TRACE(label->objectName().toStdString());
        EXPECT_EQ(paints.Of(label), 0);
    }
    // The shaft column changed (g6 -> f7), so its labels were repainted; all
    // but its nominal size.
    const SideColumn<QLabel*> shaft = ColumnLabels(W(), Side::Shaft);
    for (QLabel* label : shaft) {
        if (label == shaft[SideFigure::Nominal]) continue;
        SCOPED_TRACE(label->objectName().toStdString());
        EXPECT_GE(paints.Of(label), 1);
    }
}

// The same panel drawn with every value label transparent, as a label is by
// default: their own background hides nothing, not even the W of "Wmax=".
TEST_F(PanelRepaint, TheValueLabelsBackgroundChangesNoPixel) {
    ComputeInterferenceFit();
    const QImage own = W().GroupBox2->grab().toImage();
    for (QLabel* label : ResultLabels(W())) label->setAutoFillBackground(false);
    const QImage transparent = W().GroupBox2->grab().toImage();
    EXPECT_EQ(own, transparent);
}

// After a click the window system holds what a fresh drawing of the whole
// window gives: the labels' partial repaints leave nothing behind.
TEST_F(PanelRepaint, TheRepaintedWindowEqualsAFreshDrawing) {
    ComputeInterferenceFit();
    const QImage shown = W().screen()->grabWindow(W().winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage fresh = W().grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), fresh.size());
    EXPECT_EQ(shown, fresh);
}

}  // namespace
