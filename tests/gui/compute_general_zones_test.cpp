// The general tolerance on the diagram. A general tolerance applies to the hole
// and the shaft alike, so the command marks both sides as belonging to it; when
// it finds none, refuses the size or fails on its data file, no zone of an
// earlier computation in another mode may stay on the diagram.
#include <QColor>
#include <QImage>
#include <QPushButton>

#include "engine/calc_state.h"
#include "gui/compute_fixture.h"

namespace {

const QRgb Blue = qRgb(0, 0, 255);
const QRgb Red = qRgb(255, 0, 0);

class GeneralZonesTest : public WindowCase {
protected:
    void OpenDiagram() {
        QTest::mouseClick(W().BitBtn1, Qt::LeftButton);
        ASSERT_EQ(Form1->Diagram.Open, 1);
    }
    // Pixels of the colour in the diagram area, as the window draws it now.
    int CountInDiagram(QRgb colour) {
        const QImage image = W().Client->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int count = 0;
        for (int y = Form1->Diagram.Top; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == colour ? 1 : 0;
        }
        return count;
    }
    void ComputeHoleH7(const QString& size) {
        user::TypeSize(W(), size);
        user::Choose(W().ComboBox1, "H");
        user::Choose(W().ComboBox2, "7");
        user::Compute(W());
        ASSERT_TRUE(BoxTexts().empty());
        ASSERT_EQ(Form1->Diagram.Figures.HoleValid, 1);
        ASSERT_EQ(Form1->Diagram.Figures.ShaftValid, 0);
    }
};

TEST_F(GeneralZonesTest, FoundToleranceDrawsBothZonesAfterASingleHoleField) {
    UseData({H7At50()}, {MakeGeneralRecord('m', General30_120, 300)});
    OpenDiagram();
    ComputeHoleH7("50");
    user::ChooseTab(W(), 3);
    user::Compute(W());

    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_EQ(Form1->Diagram.Figures.HoleValid, 1);
    EXPECT_EQ(Form1->Diagram.Figures.ShaftValid, 1);
    EXPECT_GT(CountInDiagram(Blue), 0);
    EXPECT_GT(CountInDiagram(Red), 0);
}

TEST_F(GeneralZonesTest, FoundToleranceDrawsBothZonesRightAfterStartUp) {
    UseData({}, {MakeGeneralRecord('m', General30_120, 300)});
    OpenDiagram();
    user::ChooseTab(W(), 3);
    user::TypeSize(W(), "50");
    user::Compute(W());
    EXPECT_GT(CountInDiagram(Blue), 0);
    EXPECT_GT(CountInDiagram(Red), 0);
}

TEST_F(GeneralZonesTest, ToleranceNotFoundClearsBothSides) {
    UseData({}, {MakeGeneralRecord('m', General30_120, 300)});
    user::ChooseTab(W(), 3);
    user::TypeSize(W(), "50");
    user::Compute(W());
    ASSERT_EQ(Form1->Diagram.Figures.HoleValid, 1);
    user::Choose(W().ComboBox1, "c");
    user::Compute(W());
    EXPECT_EQ(BoxTexts(), std::vector<QString>{NoValueMessage});
    EXPECT_EQ(Form1->Diagram.Figures.HoleValid, 0);
    EXPECT_EQ(Form1->Diagram.Figures.ShaftValid, 0);
}

// The tab change keeps the result of the single field current (it marks
// nothing stale in this mode), so a refused size must take its zone away.
class RefusedGeneralSizeTest : public GeneralZonesTest,
                               public ::testing::WithParamInterface<const char*> {};

TEST_P(RefusedGeneralSizeTest, LeavesNoZoneOfTheEarlierField) {
    UseData({MakeToleranceRecord(1, 7, "H", Range0_3, 100, 0)}, {});
    OpenDiagram();
    ComputeHoleH7(GetParam());
    ASSERT_GT(CountInDiagram(Blue), 0);
    user::ChooseTab(W(), 3);
    user::Compute(W());

    EXPECT_EQ(BoxTexts().size(), 1u);
    EXPECT_EQ(Form1->Diagram.Figures.HoleValid, 0);
    EXPECT_EQ(Form1->Diagram.Figures.ShaftValid, 0);
    EXPECT_EQ(CountInDiagram(Blue), 0);
    EXPECT_EQ(CountInDiagram(Red), 0);
}

TEST_F(GeneralZonesTest, MissingGeneralFileLeavesNoZoneOfTheEarlierField) {
    UseData({H7At50()}, {});
    BindDataFiles(TolerancePath(), MissingPath());
    OpenDiagram();
    ComputeHoleH7("50");
    user::ChooseTab(W(), 3);
    user::Compute(W());

    EXPECT_EQ(BoxTexts(), std::vector<QString>{"File not found."});
    EXPECT_TRUE(W().Button1->isEnabled());
    EXPECT_EQ(Form1->Diagram.Figures.HoleValid, 0);
    EXPECT_EQ(Form1->Diagram.Figures.ShaftValid, 0);
    // The command stopped before repainting; the next paint of the window
    // must not bring the single field's zone back.
    EXPECT_EQ(CountInDiagram(Blue), 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, RefusedGeneralSizeTest, ::testing::Values("0,3", "0,001"));

}  // namespace
