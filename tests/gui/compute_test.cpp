// The compute command driven through the real window: the main path of every
// mode, the designation split of the normal fits, and what a fit shows when one
// side has no value.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "engine/calc_state.h"
#include "gui/compute_fixture.h"
#include "gui/repaint_counter.h"

namespace {

// Drives single-field, fit and general-tolerance requests through the window's own controls and
// compares the texts and figures that result. A case writes its records and binds the files with
// UseData, picks the mode, size and fields through the user helpers, calls Compute, then reads the
// columns, the texts of the answered error boxes and the diagram's figures. Records hold
// deviations in micrometres while the window shows millimetres, so 25 in a record is read back as
// +0,025. The parameterised fixtures below repeat this path over letters, designations, sides
// without a value and sizes.
class ComputeTest : public WindowCase {};

// The button's state is followed through one whole request: disabled at the start, enabled once a
// size is typed, disabled again after the computation.
TEST_F(ComputeTest, TypicalRequestShowsTheHoleAndLeavesTheShaftColumnBlank) {
    UseData({H7At50()});
    EXPECT_FALSE(W().Button1->isEnabled());
    user::TypeSize(W(), "50");
    EXPECT_TRUE(W().Button1->isEnabled());
    user::Choose(W().ComboBox1, "H");
    user::Choose(W().ComboBox2, "7");
    user::Compute(W());

    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_EQ(HoleColumn(W()), H7At50Column);
    EXPECT_EQ(ShaftColumn(W()), BlankColumn);
    // A single field has no counterpart to be paired with, so no fit text may appear.
    EXPECT_EQ(W().Label13->text(), "");
    EXPECT_EQ(Form1->Diagram.Figures.HoleValid, 1);
    EXPECT_EQ(Form1->Diagram.Figures.ShaftValid, 0);
    EXPECT_EQ(Form1->Diagram.Figures.ValueFound, 1);
    EXPECT_FALSE(W().Button1->isEnabled());
}

// The file holds just the shaft record, so a lookup on the hole side would end in an error box and
// fail the first check.
TEST_F(ComputeTest, SingleShaftFieldFillsOnlyTheShaftColumn) {
    UseData({G6At50()});
    user::TypeSize(W(), "50");
    user::Toggle(W().RadioButton2);
    user::Choose(W().ComboBox1, "g");
    user::Choose(W().ComboBox2, "6");
    user::Compute(W());

    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_EQ(HoleColumn(W()), BlankColumn);
    EXPECT_EQ(ShaftColumn(W()), G6At50Column);
    EXPECT_EQ(Form1->Diagram.Figures.HoleValid, 0);
    EXPECT_EQ(Form1->Diagram.Figures.ShaftValid, 1);
}

// The zeroing of the other side must not depend on the size being accepted. The first request
// leaves g6 in the shaft figures; the second asks for a hole with an empty size, is refused, and
// must still bring both shaft deviations to zero.
TEST_F(ComputeTest, SingleFieldZeroesTheOtherSideEvenWhenTheSizeIsRefused) {
    UseData({G6At50()});
    user::TypeSize(W(), "50");
    user::Toggle(W().RadioButton2);
    user::Choose(W().ComboBox1, "g");
    user::Choose(W().ComboBox2, "6");
    user::Compute(W());
    // This compares doubles exactly, so -9 micrometres must become the very double that the
    // literal -0.009 denotes. It also proves that there is something to zero in the second half.
    ASSERT_EQ(Form1->Diagram.Figures.ShaftUpper, -0.009);

    user::Toggle(W().RadioButton1);
    user::TypeSize(W(), "");
    user::Compute(W());

    EXPECT_EQ(BoxTexts(), std::vector<QString>{SizeMessage});
    EXPECT_EQ(Form1->Diagram.Figures.ShaftUpper, 0.0);
    EXPECT_EQ(Form1->Diagram.Figures.ShaftLower, 0.0);
    EXPECT_TRUE(AllResultsEmpty(W()));
}

// A record that exists but carries NoValue is treated as a failure. H6 is computed first, so that
// HoleValid is 1 and the zeros expected afterwards show a real clearing rather than an initial
// state.
TEST_F(ComputeTest, SingleFieldWithoutValueBlanksBothColumnsAndClearsTheFlags) {
    UseData({MakeToleranceRecord(1, 6, "H", Range40_50, 16, 0),
             MakeToleranceRecord(1, 7, "H", Range40_50, NoValue, 0)});
    user::TypeSize(W(), "50");
    user::Choose(W().ComboBox1, "H");
    user::Choose(W().ComboBox2, "6");
    user::Compute(W());
    ASSERT_EQ(Form1->Diagram.Figures.HoleValid, 1);

    user::Choose(W().ComboBox2, "7");
    user::Compute(W());

    // The single-field mode reports a record without a value with SizeMessage, whereas the fit and
    // general modes report it with NoValueMessage.
    EXPECT_EQ(BoxTexts(), std::vector<QString>{SizeMessage});
    EXPECT_EQ(HoleColumn(W()), BlankColumn);
    EXPECT_EQ(ShaftColumn(W()), BlankColumn);
    EXPECT_EQ(Form1->Diagram.Figures.HoleValid, 0);
    EXPECT_EQ(Form1->Diagram.Figures.ShaftValid, 0);
    EXPECT_EQ(Form1->Diagram.Figures.ValueFound, 0);
    EXPECT_FALSE(W().Button1->isEnabled());
}

// The command repaints the open diagram itself, before control returns to the
// event loop, so the zones of the new result appear at once.
TEST_F(ComputeTest, RepaintsTheOpenDiagramBeforeItReturns) {
    UseData({H7At50()});
    W().show();
    // A window that is not yet exposed gets no paint events, so the count further down would mean
    // nothing without this wait.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&W()));
    QTest::mouseClick(W().BitBtn1, Qt::LeftButton);  // open the diagram
    user::TypeSize(W(), "50");
    user::Choose(W().ComboBox1, "H");
    user::Choose(W().ComboBox2, "7");
    QTest::qWait(50);  // let the repaints of the choices settle
    // The counter is made after the wait, so that paints caused by opening the diagram and
    // choosing the field are not counted.
    DiagramRepaintCounter counter(W().Client);
    user::Compute(W());
    // No wait stands between the command and this check. Exactly one repaint is expected: zero
    // would mean it was left for later, two that the diagram was drawn twice.
    EXPECT_EQ(counter.Count(), 1);
    EXPECT_EQ(Form1->Diagram.Figures.ValueFound, 1);
}

// Two-letter fields of the single-field mode are looked up under both letters:
// a record of the first letter alone, with other values, stands first in the file.
struct TwoLetterCase {
    bool hole;
    const char* letter;
};

// GoogleTest finds this overload through the argument's namespace and prints the letter in its
// output in place of the raw bytes of the struct.
void PrintTo(const TwoLetterCase& c, std::ostream* os) { *os << c.letter; }

class TwoLetterFieldTest : public WindowCase, public ::testing::WithParamInterface<TwoLetterCase> {};

TEST_P(TwoLetterFieldTest, IsLookedUpUnderBothLetters) {
    const TwoLetterCase& c = GetParam();
    const std::uint8_t hole = c.hole ? 1 : 0;
    // The decoy takes the first character of the name, so "JS" gives a record for "J" with 99 and
    // 88. A lookup by one letter would meet it first and show +0,099 instead of +0,04.
    UseData({MakeToleranceRecord(hole, 9, std::string(c.letter, 1), Range40_50, 99, 88),
             MakeToleranceRecord(hole, 9, c.letter, Range40_50, 40, -22)});
    user::TypeSize(W(), "50");
    if (!c.hole) user::Toggle(W().RadioButton2);
    user::Choose(W().ComboBox1, c.letter);
    user::Choose(W().ComboBox2, "9");
    user::Compute(W());

    EXPECT_TRUE(BoxTexts().empty());
    // Worked from 40 and -22 at 50 mm: the tolerance is 40 + 22 = 62 micrometres, the limits 50 +
    // 0,04 and 50 - 0,022.
    const SideTexts column{.Nominal = "50", .Upper = "+0,04", .Lower = "-0,022", .Tolerance = "0,062", .Max = "50,04", .Min = "49,978"};
    EXPECT_EQ(c.hole ? HoleColumn(W()) : ShaftColumn(W()), column);
}

// GoogleTest accepts only letters, digits and underscores in these names and needs them to be
// unique; the result reads like hole_JS or shaft_ef.
std::string TwoLetterName(const ::testing::TestParamInfo<TwoLetterCase>& info) {
    return std::string(info.param.hole ? "hole_" : "shaft_") + info.param.letter;
}

INSTANTIATE_TEST_SUITE_P(Letters, TwoLetterFieldTest,
                         ::testing::Values(TwoLetterCase{true, "JS"}, TwoLetterCase{true, "CD"},
                                           TwoLetterCase{true, "ZA"}, TwoLetterCase{true, "ZC"},
                                           TwoLetterCase{false, "js"}, TwoLetterCase{false, "ef"},
                                           TwoLetterCase{false, "fg"}, TwoLetterCase{false, "zb"}),
                         TwoLetterName);

// The typed size stands in the first label, as typed, while the error box of a
// record without a value waits for the user; closing it blanks the column.
// The case answers the box itself, so that it can look at the window meanwhile.
TEST(ComputeWhileErrorBoxIsOpen, ShowsTheTypedSizeUnchangedUntilTheBoxCloses) {
    TempDir dir;
    WriteToleranceFile(dir.File("pasmir.dan"), {MakeToleranceRecord(1, 7, "H", Range40_50, NoValue, 0)});
    WriteGeneralFile(dir.File("t_ogolne.dan"), {});
    WindowUnderTest w;
    BindDataFiles(dir.File("pasmir.dan"), dir.File("t_ogolne.dan"));
    // Declared before the watcher, whose callback writes into it, so that it outlives the
    // callback.
    std::vector<QString> label1WhileOpen;
    ModalBoxWatcher watcher([&] { label1WhileOpen.push_back(w->Label1->text()); });
    user::TypeSize(*w, "50,0");
    user::Choose(w->ComboBox1, "H");
    user::Choose(w->ComboBox2, "7");
    user::Compute(*w);

    EXPECT_EQ(watcher.Texts(), std::vector<QString>{SizeMessage});
    // One entry means that the box opened once. The text keeps the typed "50,0", where a finished
    // computation would show the nominal size as "50".
    EXPECT_EQ(label1WhileOpen, std::vector<QString>{"50,0"});
    EXPECT_EQ(w->Label1->text(), "");
}

TEST_F(ComputeTest, NormalFitShowsBothSidesAndTheFit) {
    UseData({H7At50(), G6At50()});
    user::ChooseTab(W(), 1);
    user::TypeSize(W(), "50");
    user::Choose(W().ComboBox1, "H7");
    user::Choose(W().ComboBox2, "g6");
    user::Compute(W());

    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_EQ(HoleColumn(W()), H7At50Column);
    EXPECT_EQ(ShaftColumn(W()), G6At50Column);
    // The largest clearance is the hole's upper deviation less the shaft's lower, 0,025 + 0,025 =
    // 0,05; the smallest is the hole's lower less the shaft's upper, 0 + 0,009 = 0,009.
    EXPECT_EQ(FitLine(W()), QStringList({"Lmax=", "0,05", "Lmin=", "0,009"}));
    EXPECT_EQ(Form1->Diagram.Figures.HoleValid, 1);
    EXPECT_EQ(Form1->Diagram.Figures.ShaftValid, 1);
    EXPECT_FALSE(W().Button1->isEnabled());
}

// Each fit is looked up under exactly the letter and grade its designation
// names: the file holds nothing else, so any other split ends in an error box.
struct NormalFitCase {
    bool holeBasis;
    const char* basic;
    const char* mating;
    const char* holeLetter;
    std::uint8_t holeGrade;
    const char* shaftLetter;
    std::uint8_t shaftGrade;
};

class NormalFitDesignationTest : public WindowCase,
                                 public ::testing::WithParamInterface<NormalFitCase> {};

TEST_P(NormalFitDesignationTest, LooksUpTheLettersAndGradesTheDesignationsName) {
    const NormalFitCase& c = GetParam();
    // The deviations are the same in each case and just the letters and grades vary, so one pair
    // of expected columns serves the whole suite.
    UseData({MakeToleranceRecord(1, c.holeGrade, c.holeLetter, Range40_50, 30, 10),
             MakeToleranceRecord(0, c.shaftGrade, c.shaftLetter, Range40_50, -5, -20)});
    user::ChooseTab(W(), 1);
    user::TypeSize(W(), "50");
    // ComboBox1 takes the hole and ComboBox2 the shaft in both systems. The basic part is chosen
    // first, which is why the order of the boxes is reversed for the shaft basis.
    if (c.holeBasis) {
        user::Choose(W().ComboBox1, c.basic);
        user::Choose(W().ComboBox2, c.mating);
    } else {
        user::Toggle(W().RadioButton2);
        user::Choose(W().ComboBox2, c.basic);
        user::Choose(W().ComboBox1, c.mating);
    }
    user::Compute(W());

    // The message is built only when the check fails, that is when at least one text exists, so
    // front() has an element to return.
    EXPECT_TRUE(BoxTexts().empty()) << BoxTexts().front().toStdString();
    EXPECT_EQ(HoleColumn(W()), (SideTexts{.Nominal = "50", .Upper = "+0,03", .Lower = "+0,01", .Tolerance = "0,02", .Max = "50,03", .Min = "50,01"}));
    EXPECT_EQ(ShaftColumn(W()), (SideTexts{.Nominal = "50", .Upper = "-0,005", .Lower = "-0,02", .Tolerance = "0,015", .Max = "49,995", .Min = "49,98"}));
}

// The list mixes one and two letters with one and two digits: "js6" must split into "js" and 6,
// "H11" into "H" and 11. H11 with h11 occurs in both systems, so the two sides differ there by the
// case of the letter alone.
INSTANTIATE_TEST_SUITE_P(
    Fits, NormalFitDesignationTest,
    ::testing::Values(NormalFitCase{true, "H7", "js6", "H", 7, "js", 6},
                      NormalFitCase{true, "H11", "h11", "H", 11, "h", 11},
                      NormalFitCase{true, "H10", "d10", "H", 10, "d", 10},
                      NormalFitCase{true, "H8", "u8", "H", 8, "u", 8},
                      NormalFitCase{false, "h6", "JS7", "JS", 7, "h", 6},
                      NormalFitCase{false, "h11", "H11", "H", 11, "h", 11},
                      NormalFitCase{false, "h9", "D10", "D", 10, "h", 9},
                      NormalFitCase{false, "h5", "JS6", "JS", 6, "h", 5}));

TEST_F(ComputeTest, ArbitraryFitShowsBothSidesAndTheFit) {
    UseData({H8At25(), F7At25()});
    user::ChooseTab(W(), 2);
    user::TypeSize(W(), "25");
    user::ChooseArbitraryFit(W(), "H", "8", "f", "7");
    user::Compute(W());

    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_EQ(HoleColumn(W()), H8At25Column);
    EXPECT_EQ(ShaftColumn(W()), F7At25Column);
    EXPECT_EQ(FitLine(W()), H8F7At25FitLine);
}

// The grades 12 and 18 must be read whole, and the letters ZC and js as pairs. 2000 micrometres
// appear as "+2" and -1950 as "-1,95", without trailing zeros.
TEST_F(ComputeTest, ArbitraryFitReadsTwoDigitGradesAndTwoLetterFields) {
    UseData({MakeToleranceRecord(1, 12, "ZC", Range40_50, 2000, 1750),
             MakeToleranceRecord(0, 18, "js", Range40_50, 1950, -1950)});
    user::ChooseTab(W(), 2);
    user::TypeSize(W(), "50");
    user::ChooseArbitraryFit(W(), "ZC", "12", "js", "18");
    user::Compute(W());

    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_EQ(W().Label2->text(), "+2");
    EXPECT_EQ(W().Label9->text(), "-1,95");
}

// The two fit modes alike: one side without a value is reported and left blank,
// the other side is still computed, and no fit is shown.
struct OneSideCase {
    // The tab index passed to ChooseTab: 1 for the normal fits, 2 for the arbitrary ones.
    int mode;
    bool holeHasValue;
    bool shaftHasValue;
};

void PrintTo(const OneSideCase& c, std::ostream* os) {
    *os << "mode " << c.mode << (c.holeHasValue ? ", hole found" : ", no hole")
        << (c.shaftHasValue ? ", shaft found" : ", no shaft");
}

class FitWithoutValueTest : public WindowCase, public ::testing::WithParamInterface<OneSideCase> {};

// NoValue stands in the upper deviation of the hole but in the lower one of the shaft, so a single
// missing end, whichever it is, must make its side count as not found.
TEST_P(FitWithoutValueTest, ReportsEachMissingSideAndComputesTheOther) {
    const OneSideCase& c = GetParam();
    // Deviations at 25 mm other than zero on both ends of both sides.
    UseData({MakeToleranceRecord(1, 7, "H", Range24_30, 31, 10),
             MakeToleranceRecord(0, 6, "g", Range24_30, -7, -20),
             MakeToleranceRecord(1, 7, "H", Range40_50, c.holeHasValue ? 25 : NoValue, 0),
             MakeToleranceRecord(0, 6, "g", Range40_50, -9, c.shaftHasValue ? -25 : NoValue)});
    user::ChooseTab(W(), c.mode);
    user::ChooseH7G6(W(), c.mode);
    // An earlier result at 25 mm holds deviations on both sides, so that a side
    // that is not found must really be zeroed, not merely left at zero.
    user::TypeSize(W(), "25");
    user::Compute(W());
    ASSERT_TRUE(BoxTexts().empty());
    ASSERT_EQ(Form1->Diagram.Figures.HoleUpper, 0.031);
    ASSERT_EQ(Form1->Diagram.Figures.HoleLower, 0.01);
    ASSERT_EQ(Form1->Diagram.Figures.ShaftUpper, -0.007);
    ASSERT_EQ(Form1->Diagram.Figures.ShaftLower, -0.02);
    user::TypeSize(W(), "50");
    user::Compute(W());

    // A missing hole must not stop the shaft's lookup: with both sides missing, the same message
    // is expected twice.
    std::vector<QString> expectedBoxes;
    if (!c.holeHasValue) expectedBoxes.push_back(NoValueMessage);
    if (!c.shaftHasValue) expectedBoxes.push_back(NoValueMessage);
    EXPECT_EQ(BoxTexts(), expectedBoxes);
    EXPECT_EQ(HoleColumn(W()), c.holeHasValue ? H7At50Column : BlankColumn);
    EXPECT_EQ(ShaftColumn(W()), c.shaftHasValue ? G6At50Column : BlankColumn);
    EXPECT_EQ(W().Label13->text(), "");
    EXPECT_EQ(W().Label14->text(), "");
    EXPECT_EQ(Form1->Diagram.Figures.HoleValid, c.holeHasValue ? 1 : 0);
    EXPECT_EQ(Form1->Diagram.Figures.ShaftValid, c.shaftHasValue ? 1 : 0);
    // The diagram follows the shaft's lookup, which ran last.
    EXPECT_EQ(Form1->Diagram.Figures.ValueFound, c.shaftHasValue ? 1 : 0);
    if (!c.holeHasValue) {
        EXPECT_EQ(Form1->Diagram.Figures.HoleUpper, 0.0);
        EXPECT_EQ(Form1->Diagram.Figures.HoleLower, 0.0);
    }
    if (!c.shaftHasValue) {
        EXPECT_EQ(Form1->Diagram.Figures.ShaftUpper, 0.0);
        EXPECT_EQ(Form1->Diagram.Figures.ShaftLower, 0.0);
    }
    EXPECT_FALSE(W().Button1->isEnabled());
}

// Both modes run with the hole, the shaft, or both missing. The combination with both values
// present is left out, because the test expects empty fit labels throughout.
INSTANTIATE_TEST_SUITE_P(Sides, FitWithoutValueTest,
                         ::testing::Values(OneSideCase{1, false, true}, OneSideCase{1, true, false},
                                           OneSideCase{1, false, false}, OneSideCase{2, false, true},
                                           OneSideCase{2, true, false}, OneSideCase{2, false, false}));

// The single-field choice (shaft g5) belongs to its own mode: a fit, looked up
// hole first with other grades, leaves nothing behind that changes its figures.
class FitKeepsTheSingleFieldChoiceTest : public WindowCase, public ::testing::WithParamInterface<int> {};

TEST_P(FitKeepsTheSingleFieldChoiceTest, LeavesTheSingleFieldChoice) {
    // g5 and g6 share the upper deviation -9 and differ in the lower, -20 against -25. A grade
    // left over from the fit would therefore show in the lower deviation, the tolerance and the
    // smallest size, which is why the whole column is compared at the end.
    UseData({H7At50(), G6At50(), MakeToleranceRecord(0, 5, "g", Range40_50, -9, -20)});
    user::TypeSize(W(), "50");
    user::Toggle(W().RadioButton2);
    user::Choose(W().ComboBox1, "g");
    user::Choose(W().ComboBox2, "5");
    user::Compute(W());
    const SideTexts g5 = ShaftColumn(W());
    ASSERT_EQ(g5.Upper, "-0,009");

    user::ChooseTab(W(), GetParam());
    // RadioButton2 was checked for the shaft, and in the normal-fit mode the same button selects
    // the shaft basis, so the choice has to be moved back before H7 and g6 are picked.
    if (GetParam() == 1) user::Toggle(W().RadioButton1);  // the hole-basis system
    user::ChooseH7G6(W(), GetParam());
    user::Compute(W());
    ASSERT_EQ(Form1->Diagram.Figures.HoleValid, 1);
    ASSERT_EQ(Form1->Diagram.Figures.ShaftValid, 1);

    // Back in the single field, the same choice computes the same shaft.
    user::ChooseTab(W(), 0);
    if (!W().RadioButton2->isChecked()) user::Toggle(W().RadioButton2);
    user::Choose(W().ComboBox1, "g");
    user::Choose(W().ComboBox2, "5");
    // Enabled by hand, so that the computation does not depend on whether the tab change and the
    // repeated choices enabled the button again after the fit.
    W().Button1->setEnabled(true);
    user::Compute(W());
    EXPECT_EQ(ShaftColumn(W()), g5);
    EXPECT_EQ(HoleColumn(W()), BlankColumn);
}

INSTANTIATE_TEST_SUITE_P(Modes, FitKeepsTheSingleFieldChoiceTest, ::testing::Values(1, 2));

// The flag at risk is HoleValid, set by the single field at 50 mm. Both lookups at 25 mm find
// records without values, so nothing in the fit sets it again and a leftover 1 would show.
TEST_F(ComputeTest, FitClearsTheFlagsOfTheLastComputationBeforeItsLookups) {
    UseData({H7At50(), MakeToleranceRecord(1, 7, "H", Range24_30, NoValue, NoValue),
             MakeToleranceRecord(0, 6, "g", Range24_30, NoValue, NoValue)});
    user::TypeSize(W(), "50");
    user::Choose(W().ComboBox1, "H");
    user::Choose(W().ComboBox2, "7");
    user::Compute(W());
    ASSERT_EQ(Form1->Diagram.Figures.HoleValid, 1);

    user::ChooseTab(W(), 1);
    user::TypeSize(W(), "25");
    user::Choose(W().ComboBox1, "H7");
    user::Choose(W().ComboBox2, "g6");
    user::Compute(W());
    EXPECT_EQ(BoxTexts(), std::vector<QString>({NoValueMessage, NoValueMessage}));
    EXPECT_EQ(Form1->Diagram.Figures.HoleValid, 0);
    EXPECT_EQ(Form1->Diagram.Figures.ShaftValid, 0);
}

// One stored value is applied with both signs: 300 gives +0,3 and -0,3, a tolerance of 0,6. With
// the same zone on both sides, the largest clearance and the largest interference are each 0,3 +
// 0,3 = 0,6. The record for f stands first in the file, so the class must be matched, not merely
// the range.
TEST_F(ComputeTest, GeneralToleranceShowsBothSidesAndTheSpread) {
    UseData({}, {MakeGeneralRecord('f', General30_120, 150), MakeGeneralRecord('m', General30_120, 300)});
    user::ChooseTab(W(), 3);
    EXPECT_EQ(W().ComboBox1->currentText(), "m");
    user::TypeSize(W(), "50");
    user::Compute(W());

    EXPECT_TRUE(BoxTexts().empty());
    const SideTexts column{.Nominal = "50", .Upper = "+0,3", .Lower = "-0,3", .Tolerance = "0,6", .Max = "50,3", .Min = "49,7"};
    EXPECT_EQ(HoleColumn(W()), column);
    EXPECT_EQ(ShaftColumn(W()), column);
    EXPECT_EQ(FitLine(W()), QStringList({"Lmax=", "0,6", "Wmax=", "0,6"}));
    EXPECT_FALSE(W().Button1->isEnabled());

    user::Choose(W().ComboBox1, "f");
    user::Compute(W());
    EXPECT_EQ(W().Label2->text(), "+0,15");
}

// Sizes in the general-tolerance mode: the table's lower end is 0,5 mm, and it
// has no upper check of its own (beyond 4000 mm there is no range).
struct GeneralSizeCase {
    // The size is text, because empty and non-numeric input are cases too. An empty box list means
    // that the size is accepted, an empty upperDeviation that no result is shown.
    const char* size;
    std::vector<QString> boxes;
    const char* upperDeviation;  // Label2 afterwards
};

class GeneralSizeTest : public WindowCase, public ::testing::WithParamInterface<GeneralSizeCase> {};

TEST_P(GeneralSizeTest, RefusesSmallSizesAndFindsNothingBeyondTheTable) {
    const GeneralSizeCase& c = GetParam();
    UseData({}, {MakeGeneralRecord('m', General0_3, 100), MakeGeneralRecord('m', General30_120, 300),
                 MakeGeneralRecord('m', General2000_4000, 2000)});
    user::ChooseTab(W(), 3);
    user::TypeSize(W(), c.size);
    user::Compute(W());
    EXPECT_EQ(BoxTexts(), c.boxes);
    EXPECT_EQ(W().Label2->text(), c.upperDeviation);
    EXPECT_FALSE(W().Button1->isEnabled());
}

// Three outcomes meet here. Input that is not a positive number gets SizeMessage, a positive size
// under 0,5 gets SmallSizeMessage, and 5000 passes as a size but finds no value. Both bounds are
// inclusive: 0,5 takes the 100 of the first range and shows +0,1, and 4000 still takes the 2000 of
// the last one and shows +2.
INSTANTIATE_TEST_SUITE_P(
    Sizes, GeneralSizeTest,
    ::testing::Values(GeneralSizeCase{"0,3", {SmallSizeMessage}, ""},
                      GeneralSizeCase{"0,4999", {SmallSizeMessage}, ""},
                      GeneralSizeCase{"0", {SizeMessage}, ""}, GeneralSizeCase{"-1", {SizeMessage}, ""},
                      GeneralSizeCase{"", {SizeMessage}, ""}, GeneralSizeCase{"abc", {SizeMessage}, ""},
                      GeneralSizeCase{"0,5", {}, "+0,1"}, GeneralSizeCase{"3500", {}, "+2"},
                      GeneralSizeCase{"4000", {}, "+2"}, GeneralSizeCase{"5000", {NoValueMessage}, ""}));

// A class with no record and a class whose record holds NoGeneralValue must look the same to the
// user: one NoValueMessage each and no results left in the window.
TEST_F(ComputeTest, GeneralToleranceWithoutValueIsReported) {
    UseData({}, {MakeGeneralRecord('m', General30_120, 300), MakeGeneralRecord('v', General30_120, NoGeneralValue)});
    user::ChooseTab(W(), 3);
    user::TypeSize(W(), "50");
    user::Choose(W().ComboBox1, "c");  // no record at all
    user::Compute(W());
    user::Choose(W().ComboBox1, "v");  // a record without a value
    user::Compute(W());
    EXPECT_EQ(BoxTexts(), std::vector<QString>({NoValueMessage, NoValueMessage}));
    EXPECT_TRUE(AllResultsEmpty(W()));
}

}  // namespace
