// The four tabs driven through the real window: each rearranges the shared
// controls, refills the lists and empties the results.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>

#include "engine/calc_state.h"
#include "gui/compute_fixture.h"
#include "gui/repaint_counter.h"
#include "ui/interfejsy.h"

namespace {

// QStringList comparison includes the order, so these 28 entries must stand as the list shows
// them, with JS before J.
const QStringList FullHoleLetters{"A", "B", "C", "CD", "D", "E", "EF", "F", "FG", "G",
                                  "H", "JS", "J", "K", "M", "N", "P", "R", "S", "T",
                                  "U", "V", "X", "Y", "Z", "ZA", "ZB", "ZC"};
// The same 28 entries in the same order as the holes, in lower case.
const QStringList FullShaftLetters{"a", "b", "c", "cd", "d", "e", "ef", "f", "fg", "g",
                                   "h", "js", "j", "k", "m", "n", "p", "r", "s", "t",
                                   "u", "v", "x", "y", "z", "za", "zb", "zc"};

// The grades are bare numbers, "1" to "18", without a prefix.
QStringList AllGrades() {
    QStringList grades;
    for (int g = 1; g <= 18; ++g) grades << QString::number(g);
    return grades;
}

// Asks whether the control would be seen if the client area were. isVisible() would be false for
// every control of a window not yet shown, and most tests here never show theirs.
bool Shown(const TForm1& w, const QWidget* control) { return control->isVisibleTo(w.Client); }

class ModesTest : public WindowCase {};

// The three fields share the top 96 and stand 2 pixels apart: 8 + 49 + 2 = 59, and 59 + 49 + 2 =
// 110. ComboBox2 is checked for its place only; the start-up test also checks that it is shown.
void ExpectOneRow(const TForm1& w) {
    EXPECT_EQ(w.Edit1->geometry(), QRect(8, 96, 49, 21));
    EXPECT_EQ(w.ComboBox1->geometry(), QRect(59, 96, 49, 21));
    EXPECT_EQ(w.ComboBox2->geometry(), QRect(110, 96, 49, 21));
    EXPECT_FALSE(Shown(w, w.ComboBox3));
    EXPECT_FALSE(Shown(w, w.ComboBox4));
}

// No tab is chosen here, so this covers what the window sets up by itself. Przelicz starts
// disabled, while every tab change in the tests below leaves it enabled.
TEST_F(ModesTest, StartUpShowsTheFirstModeInOneRow) {
    ExpectOneRow(W());
    EXPECT_TRUE(Shown(W(), W().ComboBox2));
    EXPECT_EQ(Items(W().ComboBox1), FullHoleLetters);
    EXPECT_EQ(W().ComboBox1->currentText(), "A");
    EXPECT_EQ(Items(W().ComboBox2), AllGrades());
    EXPECT_EQ(W().ComboBox2->currentText(), "1");
    EXPECT_FALSE(W().CheckBox2->isEnabled());
    EXPECT_TRUE(AllResultsEmpty(W()));
    EXPECT_FALSE(W().Button1->isEnabled());
}

TEST_F(ModesTest, ArbitraryFitShowsFourListsInTwoRowsWithTheSizeBetween) {
    user::ChooseTab(W(), 2);
    // The rows of lists start at 96 and 121, and the size box sits halfway between them: (96 +
    // 121) / 2 = 108 in whole pixels.
    EXPECT_EQ(W().Edit1->geometry(), QRect(8, 108, 49, 21));
    EXPECT_EQ(W().ComboBox1->geometry(), QRect(59, 96, 49, 21));
    EXPECT_EQ(W().ComboBox2->geometry(), QRect(110, 96, 49, 21));
    EXPECT_EQ(W().ComboBox3->geometry(), QRect(59, 121, 49, 21));
    EXPECT_EQ(W().ComboBox4->geometry(), QRect(110, 121, 49, 21));
    for (const QWidget* list : {W().ComboBox1, W().ComboBox2, W().ComboBox3, W().ComboBox4}) {
        EXPECT_TRUE(Shown(W(), list));
    }
    EXPECT_EQ(W().Button1->geometry().topLeft(), QPoint(168, 96));
    EXPECT_EQ(W().BitBtn1->geometry().topLeft(), QPoint(228, 96));

    // Going back must undo the move of the size box and hide the two extra lists again.
    user::ChooseTab(W(), 0);
    ExpectOneRow(W());
}

TEST_F(ModesTest, ArbitraryFitOffersTheFullListsWhateverTheFilters) {
    // The order matters: in the first mode CheckBox2 is enabled only while CheckBox1 is ticked, so
    // clicking it first would do nothing.
    user::Toggle(W().CheckBox1);
    user::Toggle(W().CheckBox2);
    // Shows that both filters have taken effect, leaving 14 of the 28 letters. Otherwise the full
    // lists below would prove nothing.
    ASSERT_EQ(Items(W().ComboBox1).size(), 14);
    user::ChooseTab(W(), 2);
    EXPECT_EQ(Items(W().ComboBox1), FullHoleLetters);
    EXPECT_EQ(Items(W().ComboBox2), AllGrades());
    EXPECT_EQ(Items(W().ComboBox3), FullShaftLetters);
    EXPECT_EQ(Items(W().ComboBox4), AllGrades());
    EXPECT_EQ(W().ComboBox1->currentText(), "A");
    EXPECT_EQ(W().ComboBox2->currentText(), "1");
    EXPECT_EQ(W().ComboBox3->currentText(), "a");
    EXPECT_EQ(W().ComboBox4->currentText(), "1");
    // The casts give the braced list one element type, which radio buttons and check boxes
    // together would not.
    for (const QWidget* control : {static_cast<QWidget*>(W().RadioButton1), static_cast<QWidget*>(W().RadioButton2),
                                   static_cast<QWidget*>(W().CheckBox1), static_cast<QWidget*>(W().CheckBox2)}) {
        EXPECT_FALSE(control->isEnabled());
    }
    // Disabled, but the check marks stay for when a mode offers them again.
    EXPECT_TRUE(W().CheckBox1->isChecked());
    EXPECT_TRUE(W().CheckBox2->isChecked());
}

TEST_F(ModesTest, GeneralToleranceShowsOnlyTheClassList) {
    user::ChooseTab(W(), 2);  // the mode that fills all four lists
    user::ChooseTab(W(), 3);
    EXPECT_TRUE(Shown(W(), W().ComboBox1));
    EXPECT_FALSE(Shown(W(), W().ComboBox2));
    EXPECT_FALSE(Shown(W(), W().ComboBox3));
    EXPECT_FALSE(Shown(W(), W().ComboBox4));
    // Hidden lists are emptied too, so that nothing of the fit mode lingers in them.
    EXPECT_EQ(W().ComboBox2->count(), 0);
    EXPECT_EQ(W().ComboBox3->count(), 0);
    EXPECT_EQ(W().ComboBox4->count(), 0);
    EXPECT_EQ(Items(W().ComboBox1), QStringList({"f", "m", "c", "v"}));
    // The preselected class is the second entry, unlike in the arbitrary fit, where each list
    // starts at its first.
    EXPECT_EQ(W().ComboBox1->currentText(), "m");
    EXPECT_EQ(W().RadioButton1->text(), QStringLiteral("Wymiary liniowe"));
    EXPECT_EQ(W().RadioButton2->text(), QStringLiteral("Wymiary kątowe"));
    EXPECT_FALSE(W().RadioButton1->isEnabled());
    EXPECT_FALSE(W().CheckBox1->isEnabled());
    EXPECT_FALSE(W().CheckBox2->isEnabled());
    EXPECT_EQ(W().Edit1->geometry(), QRect(8, 96, 49, 21));
    EXPECT_EQ(W().ComboBox1->geometry(), QRect(59, 96, 49, 21));

    // A disabled radio button does not react to the user.
    user::Toggle(W().RadioButton2);
    EXPECT_TRUE(W().RadioButton1->isChecked());
}

// Captions and enabled states per mode; the arbitrary fit keeps the captions of
// the mode before it.
struct CaptionCase {
    std::vector<int> tabs;  // chosen in this order
    QString radio1;
    QString radio2;
    // One flag serves both radio buttons, which are enabled and disabled together.
    bool radiosEnabled;
    bool check1Enabled;
    bool check2Enabled;
};

// WindowCase is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class ModeCaptionTest : public WindowCase, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(ModeCaptionTest, SetsCaptionsAndEnabledStates) {
    const CaptionCase& c = GetParam();
    // The last tab is the mode under test, and those before it leave behind the state it may
    // inherit.
    for (int tab : c.tabs) user::ChooseTab(W(), tab);
    EXPECT_EQ(W().RadioButton1->text(), c.radio1);
    EXPECT_EQ(W().RadioButton2->text(), c.radio2);
    EXPECT_EQ(W().RadioButton1->isEnabled(), c.radiosEnabled);
    EXPECT_EQ(W().RadioButton2->isEnabled(), c.radiosEnabled);
    EXPECT_EQ(W().CheckBox1->isEnabled(), c.check1Enabled);
    EXPECT_EQ(W().CheckBox2->isEnabled(), c.check2Enabled);
    // Unlike the radio buttons, the check boxes keep their captions in every mode.
    EXPECT_EQ(W().CheckBox1->text(), QStringLiteral("Tylko normalne"));
    EXPECT_EQ(W().CheckBox2->text(), QStringLiteral("Tylko uprzywilejowane"));
    EXPECT_TRUE(W().Button1->isEnabled());
}

// The pairs {1, 2} and {3, 2} end in the same mode with different captions, which shows that mode
// 2 sets none of its own. {3, 2, 0} shows that mode 0 replaces captions inherited through mode 2.
INSTANTIATE_TEST_SUITE_P(
    Modes, ModeCaptionTest,
    ::testing::Values(
        CaptionCase{{1}, "Stały otwór", "Stały wałek", true, false, true},
        CaptionCase{{1, 0}, "Otwór", "Wałek", true, true, false},
        CaptionCase{{1, 2}, "Stały otwór", "Stały wałek", false, false, false},
        CaptionCase{{3, 2}, "Wymiary liniowe", "Wymiary kątowe", false, false, false},
        CaptionCase{{3, 2, 0}, "Otwór", "Wałek", true, true, false},
        CaptionCase{{3}, "Wymiary liniowe", "Wymiary kątowe", false, false, false}));

TEST_F(ModesTest, NormalFitsWithOnlyPreferredCheckedOfferThePreferredFields) {
    // CheckBox2 can be ticked only while CheckBox1 is, so this sequence is how a user gets to
    // "Tylko uprzywilejowane" ticked alone. In the first mode the box is then disabled, but mode 1
    // still applies its tick.
    user::Toggle(W().CheckBox1);
    user::Toggle(W().CheckBox2);
    user::Toggle(W().CheckBox1);  // "Tylko normalne" off again, "Tylko uprzywilejowane" kept
    user::ChooseTab(W(), 1);
    EXPECT_FALSE(W().CheckBox1->isEnabled());
    EXPECT_TRUE(W().CheckBox2->isEnabled());
    EXPECT_EQ(Items(W().ComboBox1), QStringList({"H7", "H8", "H9", "H11"}));
    EXPECT_EQ(W().ComboBox2->currentText(), "e8");
}

TEST_F(ModesTest, PreferredIsEnabledInTheFirstModeOnlyWithNormal) {
    user::ChooseTab(W(), 1);
    ASSERT_TRUE(W().CheckBox2->isEnabled());
    user::ChooseTab(W(), 0);
    EXPECT_FALSE(W().CheckBox2->isEnabled());

    user::Toggle(W().CheckBox1);
    // Mode 3 disables both check boxes. On return CheckBox2 must be enabled again because of the
    // tick kept in CheckBox1, not because of its own earlier state.
    user::ChooseTab(W(), 3);
    user::ChooseTab(W(), 0);
    EXPECT_TRUE(W().CheckBox2->isEnabled());
    EXPECT_EQ(Items(W().ComboBox1).size(), 16);  // the normal hole letters
}

TEST_F(ModesTest, RadioChoiceCarriesOverBetweenModes) {
    user::Toggle(W().RadioButton2);
    user::ChooseTab(W(), 1);
    EXPECT_TRUE(W().RadioButton2->isChecked());
    EXPECT_EQ(W().RadioButton2->text(), QStringLiteral("Stały wałek"));
    // With the shaft as the basis the lists swap parts: ComboBox2 offers the basic shafts,
    // starting at h4, and ComboBox1 the holes that go with the chosen one, here six of grade 5.
    EXPECT_EQ(W().ComboBox2->currentText(), "h4");
    EXPECT_EQ(Items(W().ComboBox1), QStringList({"G5", "H5", "JS5", "K5", "M5", "N5"}));
    EXPECT_EQ(W().ComboBox1->currentText(), "G5");

    // In the first mode the same radio choice decides whether ComboBox1 lists hole or shaft
    // letters.
    user::ChooseTab(W(), 0);
    EXPECT_EQ(Items(W().ComboBox1), FullShaftLetters);
    EXPECT_EQ(W().ComboBox1->currentText(), "a");
}

// How often a tab change repaints an open diagram at once: once for each
// handler that marks the result stale. Mode 1 runs the radio button's handler,
// which refreshes the mating list through the basic list's handler, and then
// that list's handler once more.
struct TabRepaintCase {
    const char* name;
    int from;
    int to;
    bool shaftBasis;
    int diagramRepaints;
};
void PrintTo(const TabRepaintCase& c, std::ostream* os) { *os << c.name; }

class TabRepaintTest : public WindowCase, public ::testing::WithParamInterface<TabRepaintCase> {};

TEST_P(TabRepaintTest, RepaintsAnOpenDiagramOncePerStaleMark) {
    const TabRepaintCase& c = GetParam();
    // Done before any tab is chosen, because modes 2 and 3 disable the radio buttons and would
    // ignore the click.
    if (c.shaftBasis) user::Toggle(W().RadioButton2);
    if (c.from != 0) user::ChooseTab(W(), c.from);
    // Only a window on screen paints; the pending repaints settle before counting.
    W().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&W()));
    QTest::mouseClick(W().BitBtn1, Qt::LeftButton);  // open the diagram
    QTest::qWait(50);
    // Created after the window and the diagram have been painted, so those repaints stay out of
    // the count.
    DiagramRepaintCounter counter(W().Client);
    user::ChooseTab(W(), c.to);
    // Read straight after the tab change, with no wait for the event loop, since the expected
    // numbers are for repaints made at once.
    EXPECT_EQ(counter.Count(), c.diagramRepaints);
}

std::string TabRepaintName(const ::testing::TestParamInfo<TabRepaintCase>& info) { return info.param.name; }

// SingleField starts from tab 2 because the window opens in mode 0, and choosing the current tab
// would change nothing. The last two expect 0 because modes 2 and 3 run no handler that marks the
// result stale.
INSTANTIATE_TEST_SUITE_P(Tabs, TabRepaintTest,
                         ::testing::Values(TabRepaintCase{"SingleField", 2, 0, false, 1},
                                           TabRepaintCase{"NormalFitHoleBasis", 0, 1, false, 3},
                                           TabRepaintCase{"NormalFitShaftBasis", 0, 1, true, 3},
                                           TabRepaintCase{"ArbitraryFit", 0, 2, false, 0},
                                           TabRepaintCase{"GeneralTolerance", 0, 3, false, 0}),
                         TabRepaintName);

TEST_F(ModesTest, EveryTabChangeEmptiesTheResultsAndEnablesCompute) {
    UseData({H7At50(), G6At50()});
    // The size is typed once for all eight passes, so the later computations also rely on the tabs
    // leaving it in place.
    user::TypeSize(W(), "50");
    user::Choose(W().ComboBox1, "H");
    user::Choose(W().ComboBox2, "7");
    for (int tab : {1, 2, 3, 0, 2, 0, 3, 1}) {
        // Computes in the mode that the previous pass chose, with the fields that pass set at its
        // end; the first pass uses the H7 chosen above.
        user::Compute(W());
        ASSERT_FALSE(W().Button1->isEnabled());
        // Guards the check after the tab change: results that were empty to begin with would make
        // it pass without anything being cleared.
        ASSERT_FALSE(AllResultsEmpty(W())) << "tab before " << tab;
        user::ChooseTab(W(), tab);
        EXPECT_TRUE(AllResultsEmpty(W())) << "tab " << tab;
        EXPECT_TRUE(W().Button1->isEnabled()) << "tab " << tab;
        // Put the fields back for the next computation.
        if (tab == 3) {
            // Mode 3 needs a general tolerance record instead of a fit. Its class m is already
            // selected there, so no list has to be touched. H7 and g6 are supplied again because
            // the passes that follow still compute with them.
            UseData({H7At50(), G6At50()}, {MakeGeneralRecord('m', General30_120, 300)});
        } else {
            // The mode is passed along because H7 and g6 are spread over different lists in each.
            user::ChooseH7G6(W(), tab);
        }
    }
    // No computation in the loop may have ended in a message box.
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(ModesTest, ArrangementOfAnUnknownModeChangesNothing) {
    // Mode 2 differs from the start-up arrangement in the size box's place, the fourth list and
    // the disabled radio buttons, so falling back to a default would be noticed.
    user::ChooseTab(W(), 2);
    const QRect edit = W().Edit1->geometry();
    const QString caption = W().RadioButton1->text();
    // 4 is the first value after the four modes, and 255 the largest that std::uint8_t holds.
    // ArrangeControls is called directly because no tab stands for either.
    for (int mode : {4, 255}) {
        ArrangeControls(W(), static_cast<std::uint8_t>(mode));
        EXPECT_EQ(W().Edit1->geometry(), edit);
        EXPECT_TRUE(Shown(W(), W().ComboBox4));
        EXPECT_FALSE(W().RadioButton1->isEnabled());
        EXPECT_EQ(W().RadioButton1->text(), caption);
    }
}

// Only the first two modes run handlers that mark the result stale; the others
// keep the zones of the last computation until a choice changes.
TEST_F(ModesTest, OnlyTheFirstTwoModesMarkTheResultStale) {
    UseData({H7At50()});
    user::TypeSize(W(), "50");
    user::Choose(W().ComboBox1, "H");
    user::Choose(W().ComboBox2, "7");
    user::Compute(W());
    ASSERT_EQ(Form1->Diagram.Figures.ValueFound, 1);
    // Modes 2 and 3 come before mode 1 because mode 1 resets ValueFound; after it, a kept value
    // could no longer be told from a cleared one.
    user::ChooseTab(W(), 2);
    EXPECT_EQ(Form1->Diagram.Figures.ValueFound, 1);
    user::ChooseTab(W(), 3);
    EXPECT_EQ(Form1->Diagram.Figures.ValueFound, 1);
    user::ChooseTab(W(), 1);
    EXPECT_EQ(Form1->Diagram.Figures.ValueFound, 0);
    // The validity flags belong to the compute command alone.
    EXPECT_EQ(Form1->Diagram.Figures.HoleValid, 1);
    // The one computation was for a single hole, H7, so the shaft's flag was not set and the
    // hole's outlasts the three tab changes.
    EXPECT_EQ(Form1->Diagram.Figures.ShaftValid, 0);
}

}  // namespace
