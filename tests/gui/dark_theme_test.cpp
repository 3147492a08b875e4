// The window under dark themes: the diagram's zero line and texts in the
// theme's text colour, a bar that hardly stands out from the face edged in it,
// and check and radio indicators that stay visible.
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QPalette>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "core/colour_contrast.h"
#include "engine/calc_state.h"
#include "gui/compute_user_actions.h"
#include "gui/diagram_fit_h7g6.h"
#include "gui/gui_support.h"

namespace {

Rgb8 Rgb8Of(QRgb pixel) {
    return {static_cast<std::uint8_t>(qRed(pixel)), static_cast<std::uint8_t>(qGreen(pixel)),
            static_cast<std::uint8_t>(qBlue(pixel))};
}

// A theme's palette as Qt derives one from its face colour (light, dark and
// shadow shades; white text on a dark face).
QPalette ThemeOf(QColor face) { return QPalette(face); }

// The application's palette for the life of a case.
class ThemedApplication {
public:
    explicit ThemedApplication(const QPalette& palette) : saved_(QApplication::palette()) {
        QApplication::setPalette(palette);
    }
    ~ThemedApplication() { QApplication::setPalette(saved_); }

private:
    QPalette saved_;
};

struct ThemeCase {
    const char* name;
    QColor face;
    bool holeEdged;   // blue (0, 0, 255) under 3:1 against the face
    bool shaftEdged;  // red (255, 0, 0) likewise
};

void PrintTo(const ThemeCase& c, std::ostream* os) { *os << c.name; }

class DiagramOnATheme : public ::testing::TestWithParam<ThemeCase> {};

// The H7 bar spans x 32..63 and the g6 bar x 96..127.
TEST_P(DiagramOnATheme, DrawsTheZeroLineInTheTextColourAndEdgesFaintBars) {
    const ThemeCase& c = GetParam();
    ThemedApplication theme(ThemeOf(c.face));
    WindowUnderTest w;
    ShowDiagramOfH7g6At50(*w);
    const QImage image = w->Client->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb text = w->palette().color(QPalette::WindowText).rgb();
    const QRgb face = w->palette().color(QPalette::Button).rgb();
    ASSERT_EQ(face, c.face.rgb());
    const int zero = Form1->Diagram.ZeroLineY;

    EXPECT_EQ(image.pixel(150, zero), text) << "the zero line";
    EXPECT_EQ(image.pixel(150, zero - 1), face);

    const QRgb blue = qRgb(0, 0, 255);
    const QRgb red = qRgb(255, 0, 0);
    // The hole bar: its left column, its top row and a point inside.
    EXPECT_EQ(image.pixel(32, zero - 50), c.holeEdged ? text : blue);
    EXPECT_EQ(image.pixel(63, zero - 50), c.holeEdged ? text : blue);
    EXPECT_EQ(image.pixel(45, zero - 112), c.holeEdged ? text : blue);
    EXPECT_EQ(image.pixel(45, zero - 50), blue) << "the bar keeps its colour";
    EXPECT_EQ(image.pixel(31, zero - 50), face) << "the edge lies inside the bar";
    // The shaft bar.
    EXPECT_EQ(image.pixel(96, zero + 60), c.shaftEdged ? text : red);
    EXPECT_EQ(image.pixel(110, zero + 111), c.shaftEdged ? text : red);
    EXPECT_EQ(image.pixel(110, zero + 60), red);

    // The deviation texts beside the bars are written in the text colour.
    int textPixels = 0;
    for (int y = zero - 112 - 16; y < zero - 112; ++y) {
        for (int x = 32; x < 96; ++x) textPixels += image.pixel(x, y) == text ? 1 : 0;
    }
    EXPECT_GT(textPixels, 10);
}

INSTANTIATE_TEST_SUITE_P(
    Themes, DiagramOnATheme,
    ::testing::Values(ThemeCase{"DarkGrey", QColor(0x2b, 0x2b, 0x2b), true, false},
                      ThemeCase{"MidGrey", QColor(0x80, 0x80, 0x80), true, true},
                      ThemeCase{"Black", QColor(0, 0, 0), true, false},
                      ThemeCase{"LightGrey", QColor(0xef, 0xef, 0xef), false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The pixels of the button's indicator that stand out from the face by 3:1.
int StandingOutPixels(QAbstractButton* button, QStyle::SubElement element) {
    QStyleOptionButton option;
    option.initFrom(button);
    const QRect indicator = button->style()->subElementRect(element, &option, button);
    const QImage image = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const Rgb8 face = Rgb8Of(button->palette().color(QPalette::Window).rgb());
    int pixels = 0;
    for (int y = indicator.top(); y <= indicator.bottom(); ++y) {
        for (int x = indicator.left(); x <= indicator.right(); ++x) {
            pixels += ContrastRatio(Rgb8Of(image.pixel(x, y)), face) >= kShapeContrast ? 1 : 0;
        }
    }
    return pixels;
}

// At least two sides of an enabled indicator's frame must stand out; a
// disabled one is drawn in the shades of its dimmed caption.
void ExpectIndicatorsVisible(TForm1& w, const std::string& state) {
    ASSERT_FALSE(w.RadioButton2->isChecked());
    ASSERT_FALSE(w.CheckBox1->isChecked());
    EXPECT_GE(StandingOutPixels(w.RadioButton2, QStyle::SE_RadioButtonIndicator), 16) << state << ": RadioButton2";
    EXPECT_GE(StandingOutPixels(w.CheckBox1, QStyle::SE_CheckBoxIndicator), 16) << state << ": CheckBox1";
}

TEST(IndicatorsOnADarkTheme, StayVisibleUnchecked) {
    ThemedApplication theme(ThemeOf(QColor(0x35, 0x35, 0x35)));
    WindowUnderTest w;
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    ExpectIndicatorsVisible(*w, "start");
    // The preferred box is offered once the normal one is ticked.
    user::Toggle(w->CheckBox1);
    ASSERT_TRUE(w->CheckBox2->isEnabled());
    ASSERT_FALSE(w->CheckBox2->isChecked());
    EXPECT_GE(StandingOutPixels(w->CheckBox2, QStyle::SE_CheckBoxIndicator), 16);
}

// A theme changed while the program runs: the face, and the edges with it,
// come with the dark theme and go with it.
TEST(IndicatorsOnADarkTheme, FollowAThemeChangedWhileTheWindowIsOpen) {
    WindowUnderTest w;
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    const QImage light = w->CheckBox1->grab().toImage();
    const QColor lightFace = w->palette().color(QPalette::Window);
    {
        ThemedApplication theme(ThemeOf(QColor(0x35, 0x35, 0x35)));
        QCoreApplication::processEvents();
        EXPECT_EQ(w->palette().color(QPalette::Window), QColor(0x35, 0x35, 0x35));
        EXPECT_EQ(w->CheckBox1->palette().color(QPalette::Window), QColor(0x35, 0x35, 0x35));
        ExpectIndicatorsVisible(*w, "changed to dark");
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(w->palette().color(QPalette::Window), lightFace);
    EXPECT_EQ(w->CheckBox1->grab().toImage(), light) << "the light theme's indicator did not come back";
}

}  // namespace
