// How the compute command fails: sizes a mode cannot use, grade texts that are
// not whole numbers, and data files that are missing, empty, short or broken.
// A file or conversion error stops the command where it arises: no further lookup, and
// the compute button stays enabled.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "engine/calc_state.h"
#include "gui/compute_fixture.h"

namespace {

// --- sizes outside (0, 3150] in the tolerance-field modes -------------------

class RefusedSizeTest : public WindowCase,
                        public ::testing::WithParamInterface<std::tuple<int, const char*>> {};

TEST_P(RefusedSizeTest, ShowsTheSizeMessageAndLooksNothingUp) {
    const auto [mode, size] = GetParam();
    UseData({});  // any lookup would end in "Read beyond end of file"
    user::ChooseTab(W(), mode);
    user::TypeSize(W(), size);
    user::ChooseH7G6(W(), mode);
    user::Compute(W());
    EXPECT_EQ(BoxTexts(), std::vector<QString>{SizeMessage});
    EXPECT_TRUE(AllResultsEmpty(W()));
    EXPECT_FALSE(W().Button1->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(ModesAndSizes, RefusedSizeTest,
                         ::testing::Combine(::testing::Values(0, 1, 2),
                                            ::testing::Values("", "abc", "0", "-5", "3150,0001",
                                                              "3151", "12,5 ", "1,2,3")));

class LargestSizeTest : public WindowCase, public ::testing::WithParamInterface<int> {};

TEST_P(LargestSizeTest, AcceptsTheUpperEndOfTheTable) {
    UseData({MakeToleranceRecord(1, 7, "H", Range2800_3150, 210, 0),
             MakeToleranceRecord(0, 6, "g", Range2800_3150, -30, -165)});
    user::ChooseTab(W(), GetParam());
    user::TypeSize(W(), "3150");
    user::ChooseH7G6(W(), GetParam());
    user::Compute(W());
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_EQ(W().Label1->text(), "3150");
    EXPECT_EQ(W().Label2->text(), "+0,21");
}

INSTANTIATE_TEST_SUITE_P(Modes, LargestSizeTest, ::testing::Values(0, 1, 2));

// --- grade texts that are not whole numbers -------------------------------
// The lists offer only whole-number grades, so the case empties a grade list
// from code: the only way such a text can reach the command.

class NonNumericGradeTest : public WindowCase, public ::testing::WithParamInterface<int> {};

TEST_P(NonNumericGradeTest, StopsWithTheConversionErrorBeforeAnyLookup) {
    const int mode = GetParam();
    UseData({H7At50(), G6At50()});
    user::ChooseTab(W(), mode);
    user::TypeSize(W(), "50");
    user::ChooseH7G6(W(), mode);
    // Mode 0 reads its grade from ComboBox2, mode 1 the shaft's from the mating
    // field in ComboBox2, mode 2 the shaft's from ComboBox4 (after the hole's).
    (mode == 2 ? W().ComboBox4 : W().ComboBox2)->clear();
    user::Compute(W());

    ASSERT_EQ(Boxes().Boxes().size(), 1u);
    EXPECT_EQ(Boxes().Boxes()[0].text, "'' is not a valid integer value.");
    EXPECT_EQ(Boxes().Boxes()[0].icon, QMessageBox::Critical);
    EXPECT_EQ(Boxes().Boxes()[0].buttonCount, 1);
    EXPECT_TRUE(AllResultsEmpty(W())) << "a lookup ran before the grades were read";
    EXPECT_TRUE(W().Button1->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Modes, NonNumericGradeTest, ::testing::Values(0, 1, 2));

// The size is checked before any grade is read, so a refused size is reported
// as such, and what the last computation showed stays on the diagram.
class RefusedSizeBeforeGradeTest : public WindowCase, public ::testing::WithParamInterface<int> {};

TEST_P(RefusedSizeBeforeGradeTest, ReportsTheSizeAndKeepsTheEarlierGrade) {
    const int mode = GetParam();
    UseData({H7At50(), G6At50()});
    user::TypeSize(W(), "50");
    user::ChooseH7G6(W(), 0);
    user::Compute(W());
    const DiagramFigures shown = Form1->Diagram.Figures;
    ASSERT_TRUE(shown.HoleValid);

    if (mode != 0) user::ChooseTab(W(), mode);
    user::ChooseH7G6(W(), mode);
    user::TypeSize(W(), "");
    W().ComboBox2->clear();
    user::Compute(W());
    EXPECT_EQ(BoxTexts(), std::vector<QString>{SizeMessage});
    // A fit clears the flags before it checks the size; the single field keeps them.
    EXPECT_EQ(Form1->Diagram.Figures.HoleValid, mode == 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, RefusedSizeBeforeGradeTest, ::testing::Values(0, 1, 2));

TEST_F(WindowCase, NonNumericBasicFieldGradeStopsTheNormalFit) {
    UseData({H7At50(), G6At50()});
    user::ChooseTab(W(), 1);
    user::TypeSize(W(), "50");
    W().ComboBox1->clear();
    user::Compute(W());
    EXPECT_EQ(BoxTexts(), std::vector<QString>{"'' is not a valid integer value."});
    EXPECT_TRUE(W().Button1->isEnabled());
}

// --- data files ------------------------------------------------------------

enum class Broken { Missing, Empty, RecordAbsent, IncompleteTail };

struct BrokenFileCase {
    int mode;
    Broken how;
    QString text;
};

class BrokenToleranceFileTest : public WindowCase,
                                public ::testing::WithParamInterface<BrokenFileCase> {
protected:
    void Break(Broken how) {
        UseData({});
        switch (how) {
            case Broken::Missing:
                BindDataFiles(MissingPath(), GeneralPath());
                break;
            case Broken::Empty:
                break;
            case Broken::RecordAbsent:
                WriteToleranceFile(TolerancePath(), {MakeToleranceRecord(1, 7, "H", Range24_30, 21, 0)});
                break;
            case Broken::IncompleteTail: {
                WriteToleranceFile(TolerancePath(), {MakeToleranceRecord(1, 7, "H", Range24_30, 21, 0)});
                std::vector<std::uint8_t> bytes = ReadBytes(TolerancePath());
                bytes.resize(bytes.size() + 8, 0);
                WriteBytes(TolerancePath(), bytes);
                break;
            }
        }
    }
};

TEST_P(BrokenToleranceFileTest, ShowsTheFileErrorAndKeepsTheButtonEnabled) {
    const BrokenFileCase& c = GetParam();
    Break(c.how);
    user::ChooseTab(W(), c.mode);
    user::TypeSize(W(), "50");
    user::ChooseH7G6(W(), c.mode);
    user::Compute(W());
    ASSERT_EQ(Boxes().Boxes().size(), 1u);
    EXPECT_EQ(Boxes().Boxes()[0].text, c.text);
    EXPECT_EQ(Boxes().Boxes()[0].icon, QMessageBox::Critical);
    EXPECT_TRUE(AllResultsEmpty(W()));
    EXPECT_TRUE(W().Button1->isEnabled());
}

const QString NotFound = QStringLiteral("File not found.");
const QString BeyondEnd = QStringLiteral("Read beyond end of file.");

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenToleranceFileTest,
    ::testing::Values(BrokenFileCase{0, Broken::Missing, NotFound}, BrokenFileCase{0, Broken::Empty, BeyondEnd},
                      BrokenFileCase{0, Broken::RecordAbsent, BeyondEnd},
                      BrokenFileCase{0, Broken::IncompleteTail, BeyondEnd},
                      BrokenFileCase{1, Broken::Missing, NotFound}, BrokenFileCase{1, Broken::RecordAbsent, BeyondEnd},
                      BrokenFileCase{2, Broken::Missing, NotFound},
                      BrokenFileCase{2, Broken::IncompleteTail, BeyondEnd}));

class FitLookupErrorTest : public WindowCase, public ::testing::WithParamInterface<int> {};

TEST_P(FitLookupErrorTest, HoleLookupErrorSkipsTheShaftLookup) {
    UseData({G6At50()});  // the shaft could be found, the hole cannot
    user::ChooseTab(W(), GetParam());
    user::TypeSize(W(), "50");
    user::ChooseH7G6(W(), GetParam());
    user::Compute(W());
    EXPECT_EQ(BoxTexts(), std::vector<QString>{BeyondEnd});
    EXPECT_EQ(ShaftColumn(W()), BlankColumn);
    EXPECT_EQ(Form1->Diagram.Figures.ShaftValid, 0);
    EXPECT_TRUE(W().Button1->isEnabled());
}

TEST_P(FitLookupErrorTest, ShaftLookupErrorKeepsTheHoleAlreadyShown) {
    UseData({H7At50()});
    user::ChooseTab(W(), GetParam());
    user::TypeSize(W(), "50");
    user::ChooseH7G6(W(), GetParam());
    user::Compute(W());
    EXPECT_EQ(BoxTexts(), std::vector<QString>{BeyondEnd});
    EXPECT_EQ(HoleColumn(W()), H7At50Column);
    EXPECT_EQ(ShaftColumn(W()), BlankColumn);
    EXPECT_EQ(W().Label13->text(), "");
    EXPECT_TRUE(W().Button1->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Modes, FitLookupErrorTest, ::testing::Values(1, 2));

TEST_F(WindowCase, ComputationAfterAMissingRecordWorksAgain) {
    UseData({H7At50()});
    user::TypeSize(W(), "50");
    user::Choose(W().ComboBox1, "H");
    user::Choose(W().ComboBox2, "8");
    user::Compute(W());
    ASSERT_EQ(BoxTexts(), std::vector<QString>{BeyondEnd});
    user::Choose(W().ComboBox2, "7");
    user::Compute(W());
    EXPECT_EQ(BoxTexts().size(), 1u);
    EXPECT_EQ(HoleColumn(W()), H7At50Column);
    EXPECT_FALSE(W().Button1->isEnabled());
}

TEST_F(WindowCase, GeneralFileMissingOrEmptyShowsTheFileError) {
    UseData({});
    BindDataFiles(TolerancePath(), MissingPath());
    user::ChooseTab(W(), 3);
    user::TypeSize(W(), "50");
    user::Compute(W());
    EXPECT_TRUE(W().Button1->isEnabled());
    BindDataFiles(TolerancePath(), GeneralPath());  // written empty by UseData
    user::Compute(W());
    EXPECT_EQ(BoxTexts(), std::vector<QString>({NotFound, BeyondEnd}));
    EXPECT_TRUE(AllResultsEmpty(W()));
    EXPECT_TRUE(W().Button1->isEnabled());
}

}  // namespace
