// End to end against the data files the build places beside the programs: the
// window, as started, finds them and shows the ISO values.
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>

#include "engine/calc_state.h"
#include "gui/compute_fixture.h"
#include "ui/sheet/app_font.h"

namespace {

class RealDataTest : public WindowCase {
protected:
    void SetUp() override {
        ASSERT_TRUE(QFileInfo::exists(QString::fromStdString(State.ToleranceFile.Path())))
            << State.ToleranceFile.Path();
        ASSERT_TRUE(QFileInfo::exists(QString::fromStdString(State.GeneralFile.Path())))
            << State.GeneralFile.Path();
    }
};

TEST_F(RealDataTest, SingleFieldsOfHoleAndShaft) {
    user::TypeSize(W(), "50");
    user::Choose(W().ComboBox1, "H");
    user::Choose(W().ComboBox2, "7");
    user::Compute(W());
    EXPECT_EQ(HoleColumn(W()), H7At50Column);

    user::Toggle(W().RadioButton2);
    user::Choose(W().ComboBox1, "g");
    user::Choose(W().ComboBox2, "6");
    user::Compute(W());
    EXPECT_EQ(ShaftColumn(W()), G6At50Column);
    EXPECT_EQ(HoleColumn(W()), BlankColumn);
    EXPECT_TRUE(BoxTexts().empty());
}

// Every handler acts on the window whose control the user used: with a second
// window made after the first (the one the process names as its main window),
// a computation in the first fills the first's panel, diagram and copy alone.
TEST_F(RealDataTest, AComputationActsOnItsOwnWindow) {
    TForm1 other;
    ASSERT_EQ(Form1, &other);
    user::TypeSize(W(), "50");
    user::Choose(W().ComboBox1, "H");
    user::Choose(W().ComboBox2, "7");
    user::Compute(W());
    EXPECT_EQ(HoleColumn(W()), H7At50Column);
    EXPECT_TRUE(W().Diagram.Figures.HoleValid);
    EXPECT_TRUE(W().Panel.ShowsResults());
    EXPECT_EQ(W().Panel.Shown.HoleUpper, "+0,025");
    EXPECT_EQ(HoleColumn(other), BlankColumn);
    EXPECT_FALSE(other.Diagram.Figures.HoleValid);
    EXPECT_FALSE(other.Panel.ShowsResults());
    EXPECT_FALSE(other.Button1->isEnabled());
    EXPECT_TRUE(other.Panel.Kept.Result().Designation.empty());
    Form1 = &W();
}

TEST_F(RealDataTest, FineGradeIsShownInTenthsOfAMicrometre) {
    user::TypeSize(W(), "10");
    user::Choose(W().ComboBox1, "H");
    user::Choose(W().ComboBox2, "3");
    user::Compute(W());
    EXPECT_EQ(W().Label2->text(), "+0,0025");
    EXPECT_EQ(W().Label4->text(), "0,0025");
    EXPECT_EQ(W().Label5->text(), "10,0025");
}

// Values whose last kept digit is rounded: five digits of a deviation, eight of
// a limit size, four of a fit value, six of the nominal size.
TEST_F(RealDataTest, EveryFieldKeepsItsOwnNumberOfDigits) {
    user::TypeSize(W(), "12,3456789");
    user::Choose(W().ComboBox1, "H");
    user::Choose(W().ComboBox2, "7");
    user::Compute(W());
    EXPECT_EQ(HoleColumn(W()), (SideTexts{.Nominal = "12,3457", .Upper = "+0,018", .Lower = "0", .Tolerance = "0,018", .Max = "12,363679", .Min = "12,345679"}));

    user::TypeSize(W(), "240");
    user::Toggle(W().RadioButton2);
    user::Choose(W().ComboBox1, "zc");
    user::Choose(W().ComboBox2, "1");
    user::Compute(W());
    EXPECT_EQ(ShaftColumn(W()), (SideTexts{.Nominal = "240", .Upper = "+1,3545", .Lower = "+1,35", .Tolerance = "0,0045", .Max = "241,3545", .Min = "241,35"}));

    user::ChooseTab(W(), 2);
    user::ChooseArbitraryFit(W(), "H", "1", "zc", "1");
    user::Compute(W());
    EXPECT_EQ(HoleColumn(W()), (SideTexts{.Nominal = "240", .Upper = "+0,0045", .Lower = "0", .Tolerance = "0,0045", .Max = "240,0045", .Min = "240"}));
    EXPECT_EQ(FitLine(W()), QStringList({"Wmin=", "1,346", "Wmax=", "1,355"}));
    EXPECT_TRUE(BoxTexts().empty());
}

// A fit figure that is an exact half, and a size just over a range's bound:
// the panel, and the diagram's texts, which are the panel's, show what exact
// arithmetic gives; the big size labels keep the whole size within their box.
TEST_F(RealDataTest, ExactHalvesAndASizeBesideARangeBound) {
    user::ChooseTab(W(), 2);
    user::TypeSize(W(), "2660");
    user::ChooseArbitraryFit(W(), "F", "13", "s", "18");
    user::Compute(W());
    EXPECT_EQ(FitLine(W()), QStringList({"Lmax=", "2,195", "Wmax=", "34,11"}));

    user::TypeSize(W(), "50,00000001");
    user::ChooseArbitraryFit(W(), "H", "7", "g", "6");
    user::Compute(W());
    EXPECT_EQ(HoleColumn(W()), (SideTexts{.Nominal = "50,00000001", .Upper = "+0,03", .Lower = "0", .Tolerance = "0,03", .Max = "50,03", .Min = "50"}));
    EXPECT_EQ(W().Label7->text(), "50,00000001");
    W().show();
    for (QLabel* size : {W().Label1, W().Label7}) {
        const QFontMetrics shown(FontToFit(size->font(), size->text(), size->contentsRect().width()));
        EXPECT_LE(shown.horizontalAdvance(size->text()), size->contentsRect().width());
    }
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(RealDataTest, HoleBasisClearanceFit) {
    user::ChooseTab(W(), 1);
    user::TypeSize(W(), "50");
    user::Choose(W().ComboBox1, "H7");
    user::Choose(W().ComboBox2, "g6");
    user::Compute(W());
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_EQ(HoleColumn(W()), H7At50Column);
    EXPECT_EQ(ShaftColumn(W()), G6At50Column);
    EXPECT_EQ(FitLine(W()), QStringList({"Lmax=", "0,05", "Lmin=", "0,009"}));
}

TEST_F(RealDataTest, ShaftBasisInterferenceFit) {
    user::ChooseTab(W(), 1);
    user::Toggle(W().RadioButton2);
    user::TypeSize(W(), "50");
    user::Choose(W().ComboBox2, "h6");
    user::Choose(W().ComboBox1, "P7");
    user::Compute(W());
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_EQ(HoleColumn(W()), (SideTexts{.Nominal = "50", .Upper = "-0,017", .Lower = "-0,042", .Tolerance = "0,025", .Max = "49,983", .Min = "49,958"}));
    EXPECT_EQ(ShaftColumn(W()), (SideTexts{.Nominal = "50", .Upper = "0", .Lower = "-0,016", .Tolerance = "0,016", .Max = "50", .Min = "49,984"}));
    EXPECT_EQ(FitLine(W()), QStringList({"Wmin=", "0,001", "Wmax=", "0,042"}));
}

TEST_F(RealDataTest, ArbitraryFit) {
    user::ChooseTab(W(), 2);
    user::TypeSize(W(), "25");
    user::ChooseArbitraryFit(W(), "H", "8", "f", "7");
    user::Compute(W());
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_EQ(HoleColumn(W()), H8At25Column);
    EXPECT_EQ(ShaftColumn(W()), F7At25Column);
    EXPECT_EQ(FitLine(W()), H8F7At25FitLine);
}

TEST_F(RealDataTest, GeneralTolerances) {
    user::ChooseTab(W(), 3);
    user::TypeSize(W(), "50");
    user::Compute(W());
    EXPECT_EQ(HoleColumn(W()), (SideTexts{.Nominal = "50", .Upper = "+0,3", .Lower = "-0,3", .Tolerance = "0,6", .Max = "50,3", .Min = "49,7"}));
    EXPECT_EQ(ShaftColumn(W()), HoleColumn(W()));

    user::Choose(W().ComboBox1, "f");
    user::Compute(W());
    EXPECT_EQ(W().Label2->text(), "+0,15");

    // ISO 2768-1 gives the very coarse class no value up to 3 mm.
    user::TypeSize(W(), "2");
    user::Choose(W().ComboBox1, "v");
    user::Compute(W());
    EXPECT_EQ(BoxTexts(), std::vector<QString>{NoValueMessage});
    user::Choose(W().ComboBox1, "c");
    user::Compute(W());
    EXPECT_EQ(W().Label2->text(), "+0,2");
    EXPECT_EQ(BoxTexts().size(), 1u);
}

}  // namespace
