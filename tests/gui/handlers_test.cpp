// The selection handlers driven through the real window: which lists each
// choice refills, and that every choice enables the compute button, while only
// some of them empty the result panel or take the zones off the diagram.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

#include "engine/calc_state.h"
#include "gui/compute_fixture.h"
#include "gui/repaint_counter.h"

namespace {

// Checks what each choice in the main window does to the lists, the compute button, the result
// panel and the diagram. Most cases start from ComputeInMode(), which leaves a current result:
// panel filled, ValueFound 1 and the button disabled. A table of single actions then states which
// of them empty the panel and how often the diagram is repainted. The remaining cases compare
// whole lists after one or more choices, with the filters for normal and preferred fields on or
// off. The data come from UseData() and not from the program's files, so a case computes only
// fields that were put there.
const QStringList FullHoleLetters{"A", "B", "C", "CD", "D", "E", "EF", "F", "FG", "G",
                                  "H", "JS", "J", "K", "M", "N", "P", "R", "S", "T",
                                  "U", "V", "X", "Y", "Z", "ZA", "ZB", "ZC"};
// The normal filter's shorter list for shafts. It begins with "a", which is therefore the letter
// selected after a refill.
const QStringList NormalShaftLetters{"a", "b", "c", "d", "e", "f", "g", "h", "js",
                                     "k", "m", "n", "p", "r", "s", "t", "u"};

// The grades 1 to 18 as texts in the order of the list, which is what the grade boxes hold when no
// filter is on.
QStringList AllGrades() {
    QStringList grades;
    for (int g = 1; g <= 18; ++g) grades << QString::number(g);
    return grades;
}

// Each case starts with a fresh window and a small set of tolerance records.
class HandlersTest : public WindowCase {
protected:
    // H7 and g6 are what ComputeInMode() needs. A computation with a field that has no record here
    // has nothing to read, so a case with other needs calls UseData() itself.
    void SetUp() override { UseData({H7At50(), G6At50(), MakeToleranceRecord(1, 7, "K", Range40_50, 7, -18)}); }

    // H7 (and g6 in the fit modes) at 50 computed, so that the panel is full,
    // ValueFound is set and the compute button disabled.
    void ComputeInMode(int mode) {
        // Mode 0 is the tab the window starts on, so there is nothing to choose.
        if (mode != 0) user::ChooseTab(W(), mode);
        user::TypeSize(W(), "50");
        user::ChooseH7G6(W(), mode);
        user::Compute(W());
        // The ASSERTs end this helper and not the test that called it; their failure is recorded
        // all the same.
        ASSERT_TRUE(BoxTexts().empty());
        ASSERT_EQ(Form1->Diagram.Figures.ValueFound, 1);
        ASSERT_FALSE(W().Button1->isEnabled());
        ASSERT_EQ(W().Label1->text(), "50");
    }
};

// The summary of the handlers, one user action per row.
struct ActionCase {
    const char* name;
    // The tab: 0 for a single field, 1 for a fit from the tables, 2 for an arbitrary fit.
    int mode;
    std::function<void(TForm1&)> act;
    // Whether the panel is emptied. A result can be stale and still stay on the panel, so this is
    // apart from the repaints.
    bool clearsResults;
    int diagramRepaints;  // 0: the result stays current
};

// WithParamInterface adds the parameter to a fixture that already has a base, so ComputeInMode()
// stays at hand.
class HandlerSummaryTest : public HandlersTest, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(HandlerSummaryTest, EnablesComputeAndClearsOrMarksStaleAsItShould) {
    const ActionCase& c = GetParam();
    ComputeInMode(c.mode);
    // Only a window on screen paints; the pending repaints settle before counting.
    W().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&W()));
    // The zones are on view only with the diagram open, so it is opened before any repaint is
    // counted.
    QTest::mouseClick(W().BitBtn1, Qt::LeftButton);  // open the diagram
    QTest::qWait(50);
    int repaints = 0;
    {
        // The counter lives just around the action, so the paints of showing the window and
        // opening the diagram stay out of the number.
        DiagramRepaintCounter counter(W().Client);
        c.act(W());
        repaints = counter.Count();
    }
    EXPECT_TRUE(W().Button1->isEnabled());
    EXPECT_EQ(AllResultsEmpty(W()), c.clearsResults);
    // One rule for all rows: an action that repaints the diagram has made the result stale, and
    // one that does not has left it current.
    EXPECT_EQ(Form1->Diagram.Figures.ValueFound, c.diagramRepaints == 0 ? 1 : 0);
    EXPECT_EQ(repaints, c.diagramRepaints);
}

// Test names may hold only letters, digits and underscores, which the names in the table keep to.
std::string ActionName(const ::testing::TestParamInfo<ActionCase>& info) { return info.param.name; }

// In these rows only the switch to the shaft empties the panel. The normal filter in mode 0 is the
// one action that leaves the result current: it refills the lists but paints nothing, though the
// compute button is enabled like after the others.
INSTANTIATE_TEST_SUITE_P(
    Actions, HandlerSummaryTest,
    ::testing::Values(
        ActionCase{"Mode0Shaft", 0, [](TForm1& w) { user::Toggle(w.RadioButton2); }, true, 1},
        ActionCase{"Mode0Normal", 0, [](TForm1& w) { user::Toggle(w.CheckBox1); }, false, 0},
        ActionCase{"Mode0Letter", 0, [](TForm1& w) { user::Choose(w.ComboBox1, "K"); }, false, 1},
        ActionCase{"Mode0Grade", 0, [](TForm1& w) { user::Choose(w.ComboBox2, "8"); }, false, 1},
        ActionCase{"Mode0Size", 0, [](TForm1& w) { QTest::keyClicks(w.Edit1, "5"); }, false, 1},
        // In mode 1 the radio button refreshes the mating list through the
        // basic list's handler, which repaints too.
        ActionCase{"Mode1ShaftBasis", 1, [](TForm1& w) { user::Toggle(w.RadioButton2); }, true, 2},
        ActionCase{"Mode1Preferred", 1, [](TForm1& w) { user::Toggle(w.CheckBox2); }, false, 1},
        ActionCase{"Mode1BasicHole", 1, [](TForm1& w) { user::Choose(w.ComboBox1, "H8"); }, false, 1},
        ActionCase{"Mode1MatingShaft", 1, [](TForm1& w) { user::Choose(w.ComboBox2, "f7"); }, false, 1},
        ActionCase{"Mode2HoleLetter", 2, [](TForm1& w) { user::Choose(w.ComboBox1, "K"); }, false, 1},
        ActionCase{"Mode2HoleGrade", 2, [](TForm1& w) { user::Choose(w.ComboBox2, "8"); }, false, 1},
        ActionCase{"Mode2ShaftLetter", 2, [](TForm1& w) { user::Choose(w.ComboBox3, "h"); }, false, 1},
        ActionCase{"Mode2ShaftGrade", 2, [](TForm1& w) { user::Choose(w.ComboBox4, "5"); }, false, 1},
        ActionCase{"Mode2Size", 2, [](TForm1& w) { QTest::keyClicks(w.Edit1, "5"); }, false, 1}),
    ActionName);

TEST_F(HandlersTest, GeneralClassAndSizeMarkTheResultStale) {
    // General tolerances are read from a list of their own, so the list of tolerance records can
    // be empty here.
    UseData({}, {MakeGeneralRecord('m', General30_120, 300)});
    user::ChooseTab(W(), 3);
    user::TypeSize(W(), "50");
    user::Compute(W());
    ASSERT_EQ(Form1->Diagram.Figures.ValueFound, 1);
    // The result was for class m. Choosing another class makes it stale, but the panel keeps its
    // texts until the next computation.
    user::Choose(W().ComboBox1, "f");
    EXPECT_TRUE(W().Button1->isEnabled());
    EXPECT_EQ(Form1->Diagram.Figures.ValueFound, 0);
    EXPECT_EQ(W().Label1->text(), "50");
}

TEST_F(HandlersTest, ClickOnTheRadioButtonAlreadyCheckedChangesNothing) {
    ComputeInMode(0);
    // A checked radio button stays checked when clicked, so this click brings no change of side
    // and must not cost the user the result.
    user::Toggle(W().RadioButton1);
    EXPECT_TRUE(W().RadioButton1->isChecked());
    EXPECT_FALSE(W().Button1->isEnabled());
    EXPECT_EQ(Form1->Diagram.Figures.ValueFound, 1);
    EXPECT_EQ(HoleColumn(W()), H7At50Column);
    EXPECT_EQ(W().ComboBox1->currentText(), "H");
}

TEST_F(HandlersTest, ShaftWithNormalFilterListsNormalShaftLetters) {
    ComputeInMode(0);
    user::Toggle(W().CheckBox1);
    user::Toggle(W().RadioButton2);
    EXPECT_EQ(Items(W().ComboBox1), NormalShaftLetters);
    EXPECT_EQ(W().ComboBox1->currentText(), "a");
    // The grades follow the first letter of the new list: "a" has 11 alone under this filter.
    EXPECT_EQ(Items(W().ComboBox2), QStringList{"11"});
    EXPECT_EQ(W().ComboBox2->currentText(), "11");
    EXPECT_TRUE(AllResultsEmpty(W()));
}

TEST_F(HandlersTest, UncheckingNormalDisablesButKeepsPreferredAndGivesFullLists) {
    // The normal filter has to be on first, as it is what enables the preferred one.
    user::Toggle(W().CheckBox1);
    ASSERT_TRUE(W().CheckBox2->isEnabled());
    user::Toggle(W().CheckBox2);
    EXPECT_EQ(Items(W().ComboBox1).size(), 14);
    // The fit can be computed with both filters on, because H with grade 7 is in the preferred
    // lists too.
    ComputeInMode(0);
    user::Toggle(W().CheckBox1);

    EXPECT_FALSE(W().CheckBox1->isChecked());
    EXPECT_FALSE(W().CheckBox2->isEnabled());
    // The tick survives while the box is disabled, so it is back in force when the normal filter
    // is switched on again.
    EXPECT_TRUE(W().CheckBox2->isChecked());
    EXPECT_EQ(Items(W().ComboBox1), FullHoleLetters);
    EXPECT_EQ(W().ComboBox1->currentText(), "A");
    EXPECT_EQ(Items(W().ComboBox2), AllGrades());
    EXPECT_EQ(W().ComboBox2->currentText(), "1");
    // The result stays current and on the panel.
    EXPECT_EQ(HoleColumn(W()), H7At50Column);
    EXPECT_EQ(Form1->Diagram.Figures.ValueFound, 1);
}

TEST_F(HandlersTest, LetterWithoutFilterKeepsTheChosenGrade) {
    user::Choose(W().ComboBox2, "9");
    user::Choose(W().ComboBox1, "K");
    EXPECT_EQ(Items(W().ComboBox2), AllGrades());
    // With no filter all letters share the same grades, so the list is left alone and the choice
    // of 9 with it.
    EXPECT_EQ(W().ComboBox2->currentText(), "9");
}

TEST_F(HandlersTest, LetterWithOnlyTheDisabledPreferredCheckedRebuildsTheGrades) {
    user::Toggle(W().CheckBox1);
    user::Toggle(W().CheckBox2);
    // Three steps are needed, since CheckBox2 can be ticked only while CheckBox1 is on. Switching
    // CheckBox1 off then leaves it ticked but disabled.
    user::Toggle(W().CheckBox1);
    ASSERT_FALSE(W().CheckBox2->isEnabled());
    ASSERT_TRUE(W().CheckBox2->isChecked());
    user::Choose(W().ComboBox2, "9");
    user::Choose(W().ComboBox1, "K");
    EXPECT_EQ(Items(W().ComboBox2), AllGrades());
    // The tick that remains is the one difference from the case above. It is enough to have the
    // list refilled, with the same 18 grades but the choice back at 1 instead of 9.
    EXPECT_EQ(W().ComboBox2->currentText(), "1");
}

TEST_F(HandlersTest, LetterWithNormalFilterListsItsGrades) {
    user::Toggle(W().CheckBox1);
    user::Choose(W().ComboBox1, "H");
    EXPECT_EQ(Items(W().ComboBox2), QStringList({"6", "7", "8", "9", "10", "11"}));
    user::Toggle(W().CheckBox2);
    // Switching the preferred filter refills the letters and goes back to the first, so H has to
    // be chosen again below.
    EXPECT_EQ(W().ComboBox1->currentText(), "A");
    user::Choose(W().ComboBox1, "H");
    // The preferred filter drops 6 and 10 from the grades that the normal one allows for H.
    EXPECT_EQ(Items(W().ComboBox2), QStringList({"7", "8", "9", "11"}));
    EXPECT_EQ(W().ComboBox2->currentText(), "7");
}

// With a filter on, each letter the user picks refills the grade list with that
// letter's grades, for the shaft side as for the hole side.
struct FilteredLetterCase {
    bool shaft;
    bool preferred;
    const char* letter;
    // In the order of the list and not empty, as the first entry is expected to be selected.
    QStringList grades;
};

// GoogleTest finds this by the type's namespace and prints the case as text instead of as raw
// bytes.
void PrintTo(const FilteredLetterCase& c, std::ostream* os) {
    *os << (c.shaft ? "shaft " : "hole ") << c.letter << (c.preferred ? ", preferred" : ", normal");
}

class FilteredLetterTest : public HandlersTest, public ::testing::WithParamInterface<FilteredLetterCase> {};

TEST_P(FilteredLetterTest, RefillsTheGradesOfTheChosenLetter) {
    const FilteredLetterCase& c = GetParam();
    // The side comes before the filters, so that these act on the list of the side under test.
    if (c.shaft) user::Toggle(W().RadioButton2);
    user::Toggle(W().CheckBox1);
    if (c.preferred) user::Toggle(W().CheckBox2);
    // Another letter first, so that the list of the letter under test is a refill.
    user::Choose(W().ComboBox1, c.shaft ? "c" : "C");
    // The letters c and C have grade 11 alone under either filter. None of the cases below expects
    // just that, so a list that was not refilled would be noticed.
    ASSERT_EQ(Items(W().ComboBox2), QStringList{"11"});
    user::Choose(W().ComboBox1, c.letter);
    EXPECT_EQ(Items(W().ComboBox2), c.grades);
    EXPECT_EQ(W().ComboBox2->currentText(), c.grades.front());
}

// Shaft h appears under both filters: the preferred one takes away 5 and 8.
INSTANTIATE_TEST_SUITE_P(
    Letters, FilteredLetterTest,
    ::testing::Values(FilteredLetterCase{true, false, "u", {"7"}},
                      FilteredLetterCase{true, false, "h", {"5", "6", "7", "8", "9", "11"}},
                      FilteredLetterCase{true, false, "js", {"5", "6", "7"}},
                      FilteredLetterCase{true, true, "h", {"6", "7", "9", "11"}},
                      FilteredLetterCase{true, true, "e", {"8"}},
                      FilteredLetterCase{false, false, "T", {"6", "7"}},
                      FilteredLetterCase{false, true, "D", {"10"}}));

TEST_F(HandlersTest, BasicHoleListsItsMatingShafts) {
    user::ChooseTab(W(), 1);
    user::Choose(W().ComboBox1, "H8");
    EXPECT_EQ(Items(W().ComboBox2),
              QStringList({"c8", "d8", "d9", "e8", "e9", "f8", "f9", "h7", "h8", "h9", "js7", "k7",
                           "m7", "n7", "s7", "u8", "x8", "z8"}));
    // A new basic hole puts the mating list at its first entry, while the hole itself stays as
    // chosen.
    EXPECT_EQ(W().ComboBox2->currentText(), "c8");
    EXPECT_EQ(W().ComboBox1->currentText(), "H8");
}

TEST_F(HandlersTest, MatingFieldChoiceRefillsNothing) {
    user::ChooseTab(W(), 1);
    user::Choose(W().ComboBox1, "H8");
    // Taken after H8 was chosen, so the comparison shows the effect of the mating choice alone.
    const QStringList basics = Items(W().ComboBox1);
    user::Choose(W().ComboBox2, "h7");
    EXPECT_EQ(Items(W().ComboBox1), basics);
    EXPECT_EQ(W().ComboBox1->currentText(), "H8");

    // The two boxes change roles here: the basic field is now in ComboBox2 and its mates are in
    // ComboBox1.
    user::Toggle(W().RadioButton2);
    user::Choose(W().ComboBox2, "h7");  // basic shaft
    const QStringList shafts = Items(W().ComboBox2);
    EXPECT_EQ(Items(W().ComboBox1), QStringList({"D8", "E8", "F8", "H8", "JS8", "K8", "M8", "N8", "U8"}));
    user::Choose(W().ComboBox1, "K8");  // mating hole
    EXPECT_EQ(Items(W().ComboBox2), shafts);
    EXPECT_EQ(W().ComboBox2->currentText(), "h7");
    EXPECT_EQ(W().ComboBox1->currentText(), "K8");
}

TEST_F(HandlersTest, ShaftBasisListsBasicShaftsAndTheMatesOfTheFirst) {
    ComputeInMode(1);
    user::Toggle(W().RadioButton2);
    EXPECT_EQ(Items(W().ComboBox2),
              QStringList({"h4", "h5", "h6", "h7", "h8", "h9", "h10", "h11", "h12"}));
    EXPECT_EQ(W().ComboBox2->currentText(), "h4");
    // These are the mates of h4, the first basic shaft, so both lists have to be refilled in that
    // order.
    EXPECT_EQ(Items(W().ComboBox1), QStringList({"G5", "H5", "JS5", "K5", "M5", "N5"}));
    EXPECT_EQ(W().ComboBox1->currentText(), "G5");
    EXPECT_TRUE(AllResultsEmpty(W()));
}

TEST_F(HandlersTest, PreferredFitsInBothSystems) {
    user::ChooseTab(W(), 1);
    user::Toggle(W().CheckBox2);
    EXPECT_EQ(Items(W().ComboBox1), QStringList({"H7", "H8", "H9", "H11"}));
    EXPECT_EQ(Items(W().ComboBox2),
              QStringList({"e8", "f7", "g6", "h6", "js6", "k6", "m6", "n6", "p6", "r6", "s6"}));
    // The preferred filter stays on across the change of system and now shortens the list of basic
    // shafts.
    user::Toggle(W().RadioButton2);
    EXPECT_EQ(Items(W().ComboBox2), QStringList({"h6", "h7", "h8", "h11"}));
    EXPECT_EQ(W().ComboBox2->currentText(), "h6");
    EXPECT_EQ(Items(W().ComboBox1), QStringList({"F8", "H7", "K7", "N7", "P7"}));
    EXPECT_EQ(W().ComboBox1->currentText(), "F8");
}

TEST_F(HandlersTest, TogglingPreferredInModeOneRebuildsBothListsAndKeepsTheResults) {
    ComputeInMode(1);
    user::Toggle(W().CheckBox2);
    EXPECT_EQ(Items(W().ComboBox1), QStringList({"H7", "H8", "H9", "H11"}));
    EXPECT_EQ(W().ComboBox2->currentText(), "e8");
    EXPECT_EQ(HoleColumn(W()), H7At50Column);
    EXPECT_EQ(ShaftColumn(W()), G6At50Column);
    // The second toggle brings the full lists back but not the earlier choice: H5 is first again,
    // so the mates are those of H5.
    user::Toggle(W().CheckBox2);
    EXPECT_EQ(Items(W().ComboBox1).front(), "H5");
    EXPECT_EQ(Items(W().ComboBox2), QStringList({"g4", "h4", "js4", "k4", "m4", "n4"}));
    EXPECT_EQ(HoleColumn(W()), H7At50Column);
}

TEST_F(HandlersTest, LettersInModeTwoLeaveBothGradeListsAlone) {
    ComputeInMode(2);
    user::Choose(W().ComboBox1, "K");
    user::Choose(W().ComboBox3, "h");
    EXPECT_EQ(Items(W().ComboBox2), AllGrades());
    // Still 7, and 6 for the shaft below, as ComputeInMode() chose them. In this mode the grades
    // do not depend on the letter.
    EXPECT_EQ(W().ComboBox2->currentText(), "7");
    EXPECT_EQ(Items(W().ComboBox4), AllGrades());
    EXPECT_EQ(W().ComboBox4->currentText(), "6");
}

TEST_F(HandlersTest, TypingTakesTheZonesOffAnOpenDiagramButKeepsThePanel) {
    ComputeInMode(0);
    QTest::mouseClick(W().BitBtn1, Qt::LeftButton);
    const auto blueInDiagram = [this] {
        // RGB32 has no transparency, so a pixel can be compared with qRgb() as it is.
        const QImage image = W().Client->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int count = 0;
        // Counting starts at the top of the diagram, so blue in the part of the window above it
        // does not matter.
        for (int y = Form1->Diagram.Top; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == qRgb(0, 0, 255) ? 1 : 0;
        }
        return count;
    };
    // There must be blue to begin with, or the zero after the key would prove nothing.
    ASSERT_GT(blueInDiagram(), 0);
    // Backspace turns 50 into 5. The result no longer belongs to the size in the box, so the zones
    // go, while the panel keeps the old numbers.
    QTest::keyClick(W().Edit1, Qt::Key_Backspace);
    EXPECT_EQ(blueInDiagram(), 0);
    EXPECT_TRUE(W().Button1->isEnabled());
    EXPECT_EQ(HoleColumn(W()), H7At50Column);
}

}  // namespace
