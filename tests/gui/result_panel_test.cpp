/*
 * Writes hole, shaft and fit figures into the main window's result labels and compares the texts
 * that appear. A test stores figures with SetHole and SetShaft, which turn millimetres into whole
 * tenths of a micrometre, and then has the panel write them with ShowHole, ShowShaft and ShowFit.
 * Storing has to come first, since the Show helpers read hole_ and shaft_. Expected texts have a
 * decimal comma, because the fixture sets a Polish default locale, except where a test switches to
 * the C locale.
 */
#include <QLabel>
#include <QLocale>
#include <QString>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "core/panel_texts.h"
#include "gui/compute_user_actions.h"
#include "gui/gui_support.h"
#include "ui/results/panel_labels.h"
#include "ui/window_routines.h"

namespace {

// Each case runs with the regional settings it asks for and leaves the default
// locale as it found it.
class ResultPanel : public ::testing::Test {
protected:
    void SetUp() override { UseLocale(QLocale(QLocale::Polish)); }
    void TearDown() override { QLocale::setDefault(saved_); }
    static void UseLocale(const QLocale& locale) { QLocale::setDefault(locale); }

    std::vector<QLabel*> HoleColumn() const { return Column(Side::Hole); }
    std::vector<QLabel*> ShaftColumn() const { return Column(Side::Shaft); }
    std::vector<QLabel*> Column(Side side) const {
        const SideColumn<QLabel*> labels = ColumnLabels(*w, side);
        return {labels.begin(), labels.end()};
    }
    SideTexts HoleTexts() const { return ColumnTexts(*w, Side::Hole); }
    SideTexts ShaftTexts() const { return ColumnTexts(*w, Side::Shaft); }
    // Gives the labels distinct non-empty texts, the count running on from the hole column into
    // the shaft column, so that a later check for empty labels cannot pass by itself. The fit
    // captions are left as they are.
    void FillEveryLabel() {
        int n = 1;
        for (QLabel* label : HoleColumn()) label->setText(QStringLiteral("old%1").arg(n++));
        for (QLabel* label : ShaftColumn()) label->setText(QStringLiteral("old%1").arg(n++));
        w->Label13->setText(QStringLiteral("old13"));
        w->Label14->setText(QStringLiteral("old14"));
    }

    // Values as the limits computation leaves them: limits are size plus
    // deviation, and the deviations are also held in tenths of a micrometre.
    static std::int64_t Tenths(double millimetres) { return std::llround(millimetres * 10000.0); }
    // The tolerance is the difference of the rounded deviations, so the three figures agree
    // exactly: 0.0345 and -0.0128 give 345, -128 and 473.
    static SideTenths TenthsOf(double upper, double lower) {
        return {Tenths(upper), Tenths(lower), Tenths(upper) - Tenths(lower)};
    }
    static SideValues ValuesOf(double size, const SideTenths& tenths) {
        return {NominalOf("", size), size, SizeRanges::Tolerance, tenths};
    }
    void SetHole(double size, double upper, double lower) { hole_ = ValuesOf(size, TenthsOf(upper, lower)); }
    void SetShaft(double size, double upper, double lower) { shaft_ = ValuesOf(size, TenthsOf(upper, lower)); }
    // The panel's routines with the figures set above, or a column blanked.
    void ShowHole(bool show) { w->Panel.ShowHoleResult(show ? hole_ : std::nullopt); }
    void ShowShaft(bool show) { w->Panel.ShowShaftResult(show ? shaft_ : std::nullopt); }
    // Both sides must have been set, as the optionals are dereferenced unchecked. Neither column
    // needs to be shown first.
    void ShowFit() { w->Panel.ShowFitResult(FitOf(hole_->Tenths, shaft_->Tenths)); }

    std::optional<SideValues> hole_, shaft_;

    // A default-constructed QLocale takes the default in force, here when the fixture is built and
    // SetUp has not yet changed it.
    QLocale saved_;
    WindowUnderTest w;
};


TEST_F(ResultPanel, HoleColumnOfH7At50) {
    SetHole(50.0, 0.025, 0.0);
    ShowHole(true);
    EXPECT_EQ(HoleTexts(), (SideTexts{.Nominal = "50", .Upper = "+0,025", .Lower = "0", .Tolerance = "0,025", .Max = "50,025", .Min = "50"}));
}

TEST_F(ResultPanel, PointSeparatorIsTakenFromTheLocaleAtTheTimeOfWriting) {
    SetHole(50.0, 0.025, 0.0);
    ShowHole(true);
    EXPECT_EQ(w->Label2->text(), QStringLiteral("+0,025"));
    // The stored figures and the window stay the same; only the locale changes between the two
    // writings.
    UseLocale(QLocale::c());
    ShowHole(true);
    EXPECT_EQ(w->Label2->text(), QStringLiteral("+0.025"));
    EXPECT_EQ(w->Label5->text(), QStringLiteral("50.025"));
    SetShaft(12.34567, -0.006, -0.017);
    ShowShaft(true);
    EXPECT_EQ(w->Label7->text(), QStringLiteral("12.3457"));
}

TEST_F(ResultPanel, NominalSizeShownInBothColumnsWithSixDigits) {
    struct Case {
        double size;
        const char* text;
    };
    // Six significant digits turn 12.34567 into 12,3457 and 1234.5678 into 1234,57. A size as
    // small as 0.00005 goes to exponent form, with no zero padding the exponent.
    for (const Case& c : {Case{12.34567, "12,3457"}, Case{0.00005, "5E-5"}, Case{3150.0, "3150"},
                          Case{0.5, "0,5"}, Case{1234.5678, "1234,57"}}) {
        SCOPED_TRACE(c.text);
        SetHole(c.size, 0.0, 0.0);
        SetShaft(c.size, 0.0, 0.0);
        ShowHole(true);
        ShowShaft(true);
        EXPECT_EQ(w->Label1->text(), QString::fromLatin1(c.text));
        EXPECT_EQ(w->Label7->text(), QString::fromLatin1(c.text));
    }
}

TEST_F(ResultPanel, ShaftColumnSignsOnlyDeviationsWithPlus) {
    SetShaft(50.0, -0.009, -0.025);  // g6
    ShowShaft(true);
    // The tolerance is -90 - (-250) = 160 tenths, shown as 0,016, and the limits are 50 - 0.009
    // and 50 - 0.025.
    EXPECT_EQ(ShaftTexts(), (SideTexts{.Nominal = "50", .Upper = "-0,009", .Lower = "-0,025", .Tolerance = "0,016", .Max = "49,991", .Min = "49,975"}));

    SetShaft(50.0, 0.059, 0.043);  // s6
    ShowShaft(true);
    EXPECT_EQ(ShaftTexts(), (SideTexts{.Nominal = "50", .Upper = "+0,059", .Lower = "+0,043", .Tolerance = "0,016", .Max = "50,059", .Min = "50,043"}));

    // A deviation of zero, of either sign, is a bare 0.
    SetShaft(10.0, -0.0, 0.0);
    ShowShaft(true);
    // Tenths makes an integer 0 of -0.0, so the minus sign is gone before the panel gets the
    // value.
    EXPECT_EQ(w->Label8->text(), QStringLiteral("0"));
    EXPECT_EQ(w->Label9->text(), QStringLiteral("0"));
}

TEST_F(ResultPanel, LimitSizesKeepEightDigitsAndTinySizesGoScientific) {
    SetHole(1234.5678, 0.0345, -0.0128);
    ShowHole(true);
    EXPECT_EQ(w->Label2->text(), QStringLiteral("+0,0345"));
    EXPECT_EQ(w->Label3->text(), QStringLiteral("-0,0128"));
    EXPECT_EQ(w->Label4->text(), QStringLiteral("0,0473"));
    // 1234.5678 + 0.0345 needs all eight digits; six would leave 1234,6. The lower limit,
    // 1234.5550, loses its trailing zero.
    EXPECT_EQ(w->Label5->text(), QStringLiteral("1234,6023"));
    EXPECT_EQ(w->Label6->text(), QStringLiteral("1234,555"));

    SetHole(0.00005, 0.0, 0.0);
    ShowHole(true);
    EXPECT_EQ(w->Label5->text(), QStringLiteral("5E-5"));
    EXPECT_EQ(w->Label6->text(), QStringLiteral("5E-5"));
}

TEST_F(ResultPanel, FitLineCaptionsCarryTheSenseAndValuesAreMagnitudes) {
    struct Case {
        const char* name;
        double holeUpper, holeLower, shaftUpper, shaftLower;
        const char *caption1, *value1, *caption2, *value2;
    };
    // The first figure is hole upper minus shaft lower, the second hole lower minus shaft upper.
    // Each picks its caption by its own sign, and zero counts as clearance: Lmax= or Wmin= for the
    // first, Lmin= or Wmax= for the second. For H7/k6 they are 0.025 - 0.002 = 0.023, shown as
    // Lmax=, and 0 - 0.018 = -0.018, shown as Wmax= without the minus.
    const Case cases[] = {
        {"clearance H7/g6", 0.025, 0.0, -0.009, -0.025, "Lmax=", "0,05", "Lmin=", "0,009"},
        {"transition H7/k6", 0.025, 0.0, 0.018, 0.002, "Lmax=", "0,023", "Wmax=", "0,018"},
        {"interference H7/s6", 0.025, 0.0, 0.059, 0.043, "Wmin=", "0,018", "Wmax=", "0,059"},
        {"FitMax exactly 0", 0.025, 0.0, 0.035, 0.025, "Lmax=", "0", "Wmax=", "0,035"},
        {"FitMax -0.002", 0.025, 0.0, 0.035, 0.027, "Wmin=", "0,002", "Wmax=", "0,035"},
        {"FitMin exactly 0", 0.025, 0.0, 0.0, -0.016, "Lmax=", "0,041", "Lmin=", "0"},
        {"smallest clearance", 0.0001, 0.0, 0.0, 0.0, "Lmax=", "0,0001", "Lmin=", "0"},
        {"smallest interference", 0.0, 0.0, 0.0, 0.0001, "Wmin=", "0,0001", "Lmin=", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w->Panel.ShowFitResult(FitOf(TenthsOf(c.holeUpper, c.holeLower), TenthsOf(c.shaftUpper, c.shaftLower)));
        EXPECT_EQ(w->StaticText11->text(), QString::fromLatin1(c.caption1));
        EXPECT_EQ(w->Label13->text(), QString::fromLatin1(c.value1));
        EXPECT_EQ(w->StaticText12->text(), QString::fromLatin1(c.caption2));
        EXPECT_EQ(w->Label14->text(), QString::fromLatin1(c.value2));
    }
}

TEST_F(ResultPanel, BlankingAColumnLeavesTheOtherColumnAndTheFitLine) {
    SetHole(50.0, 0.025, 0.0);
    SetShaft(50.0, 0.059, 0.043);
    ShowHole(true);
    ShowShaft(true);
    ShowFit();
    // Taken while everything is shown, to compare with after each blanking.
    const SideTexts hole = HoleTexts();
    const SideTexts shaft = ShaftTexts();
    const QString fit1 = w->Label13->text();
    const QString fit2 = w->Label14->text();

    ShowHole(false);
    EXPECT_EQ(HoleTexts(), SideTexts{});
    EXPECT_EQ(ShaftTexts(), shaft);
    EXPECT_EQ(w->Label13->text(), fit1);
    EXPECT_EQ(w->Label14->text(), fit2);

    // Blanking passes an empty optional and leaves hole_ alone, so the same figures can be written
    // again and must give the same texts.
    ShowHole(true);
    ShowShaft(false);
    EXPECT_EQ(HoleTexts(), hole);
    EXPECT_EQ(ShaftTexts(), SideTexts{});
    EXPECT_EQ(w->Label13->text(), fit1);
    EXPECT_EQ(w->Label14->text(), fit2);
}

TEST_F(ResultPanel, ClearResultsEmptiesEveryValueButKeepsTheFitCaptions) {
    SetHole(50.0, 0.025, 0.0);
    SetShaft(50.0, 0.059, 0.043);
    // The fit is written first to give the captions a known text: 0.025 - 0.043 and 0 - 0.059 are
    // both negative, hence Wmin= and Wmax=.
    ShowFit();
    ASSERT_EQ(w->StaticText11->text(), QStringLiteral("Wmin="));
    ASSERT_EQ(w->StaticText12->text(), QStringLiteral("Wmax="));
    FillEveryLabel();
    w->Panel.ClearResults();
    EXPECT_EQ(HoleTexts(), SideTexts{});
    EXPECT_EQ(ShaftTexts(), SideTexts{});
    EXPECT_EQ(w->Label13->text(), QString());
    EXPECT_EQ(w->Label14->text(), QString());
    EXPECT_EQ(w->StaticText11->text(), QStringLiteral("Wmin="));
    EXPECT_EQ(w->StaticText12->text(), QStringLiteral("Wmax="));
}

// The labels that are not of fixed size show their whole text, also for the
// longest texts valid data produce.
TEST_F(ResultPanel, LongValuesAreNotClipped) {
    SetHole(2999.9755, -0.0135, -0.2855);
    SetShaft(2999.9755, -0.0135, -0.2855);
    // Replaces the deviations set above but keeps the size, which gives long limits such as
    // 2999.9755 - 0.8605 = 2999.115. The fit becomes 0.0125 + 0.8605 = 0.873 of clearance and
    // -0.2855 + 0.0135 = -0.272, an interference.
    hole_->Tenths = TenthsOf(0.0125, -0.2855);
    shaft_->Tenths = TenthsOf(-0.0135, -0.8605);
    ShowHole(true);
    ShowShaft(true);
    ShowFit();
    // A child widget does not count as visible until its window is shown, which the isVisible
    // check below relies on.
    w->show();
    // The nominal sizes are of fixed size and draw a long text smaller.
    const QLabel* holeNominal = ColumnLabels(*w, Side::Hole)[SideFigure::Nominal];
    const QLabel* shaftNominal = ColumnLabels(*w, Side::Shaft)[SideFigure::Nominal];
    for (QLabel* label : PanelValueLabels(*w)) {
        if (label == holeNominal || label == shaftNominal) continue;
        SCOPED_TRACE(label->text().toStdString());
        // An empty label would pass the width check without proving anything.
        ASSERT_FALSE(label->text().isEmpty());
        // The size hint is the room the whole text needs, so a label narrower than that would cut
        // it off.
        EXPECT_LE(label->sizeHint().width(), label->width());
        EXPECT_TRUE(label->isVisible());
    }
}

}  // namespace
