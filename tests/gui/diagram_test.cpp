// The tolerance-zone diagram as it appears in the window: pixels of the client
// area rendered offscreen.
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWindow>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/calc_state.h"
#include "engine/wybor_zakresu.h"
#include "core/diagram_geometry.h"
#include "gui/gui_support.h"
#include "gui/window_probes.h"
#include "ui/results/panel_labels.h"
#include "support/fixture_files.h"

namespace {

constexpr int Width = 293;
constexpr int Top = 356;    // normal client height = top of the diagram area
constexpr int Tall = 612;   // client height with the diagram open
constexpr int Zero = 484;   // Top + (Tall - Top) / 2

const QRgb Blue = qRgb(0, 0, 255);
const QRgb Red = qRgb(255, 0, 0);
const QRgb Black = qRgb(0, 0, 0);

// What the window keeps and the result panel shows when the diagram is drawn:
// the diagram's figures (the window supplies the frame's measures), the
// panel's deviation texts that label the bars, and the size box.
struct Zones : DiagramFigures {
    Zones() { ValueFound = HoleValid = ShaftValid = true; }
    QString holeUpperText, holeLowerText, shaftUpperText, shaftLowerText;
    QString edit = QStringLiteral("50");
};

void Apply(TForm1& w, const Zones& z) {
    w.Diagram.Figures = z;  // the figures alone, without the texts
    const SideColumn<QLabel*> hole = ColumnLabels(w, Side::Hole);
    const SideColumn<QLabel*> shaft = ColumnLabels(w, Side::Shaft);
    hole[SideFigure::Upper]->setText(z.holeUpperText);
    hole[SideFigure::Lower]->setText(z.holeLowerText);
    shaft[SideFigure::Upper]->setText(z.shaftUpperText);
    shaft[SideFigure::Lower]->setText(z.shaftLowerText);
    w.Panel.Shown = {z.holeUpperText.toStdString(), z.holeLowerText.toStdString(), z.shaftUpperText.toStdString(),
               z.shaftLowerText.toStdString()};
    w.Edit1->setText(z.edit);  // from code: no change handler runs
}

void Show(TForm1& w) {
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
}

void ClickGraficznie(TForm1& w) {
    QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
    QCoreApplication::processEvents();
}

QImage Render(TForm1& w) { return w.Client->grab().toImage().convertToFormat(QImage::Format_RGB32); }

QRgb ButtonFace(const TForm1& w) { return w.palette().color(QPalette::Button).rgb(); }

// Bounding box of every pixel in the area that is not the background colour.
QRect InkBounds(const QImage& image, const QRect& area, QRgb background) {
    QRect ink;
    const QRect clipped = area.intersected(image.rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            if (image.pixel(x, y) != background) ink |= QRect(x, y, 1, 1);
    return ink;
}

// A text drawn with its top-left corner at (0, 0) in the window's font and colours.
QImage ReferenceImage(const TForm1& w, const QString& text) {
    QImage image(400, 80, QImage::Format_RGB32);
    image.fill(ButtonFace(w));
    QPainter painter(&image);
    painter.setFont(w.font());
    painter.setPen(w.palette().color(QPalette::WindowText));
    painter.drawText(QRect(0, 0, image.width(), image.height()), Qt::AlignLeft | Qt::AlignTop, text);
    painter.end();
    return image;
}

QRect ReferenceInk(const TForm1& w, const QImage& reference) {
    return InkBounds(reference, reference.rect(), ButtonFace(w));
}

// Where a text of that reference ink, drawn at `at`, may put ink, with a margin
// of a few pixels all round.
QRect SearchAreaAround(const QRect& ink, QPoint at) {
    return QRect(at.x() - 6, at.y() - 1, ink.right() + 10, ink.bottom() + 5);
}

QRect TextSearchArea(const TForm1& w, const QString& text, QPoint at) {
    return SearchAreaAround(ReferenceInk(w, ReferenceImage(w, text)), at);
}

struct ExpectedText {
    QPoint at;
    QString text;
};

// The text's ink lies exactly where the same text drawn at the point would put
// it, and nothing else is drawn around it.
void ExpectTextAt(const TForm1& w, const QImage& image, const ExpectedText& t) {
    SCOPED_TRACE(t.text.toStdString());
    const QImage glyphs = ReferenceImage(w, t.text);
    const QRect reference = ReferenceInk(w, glyphs);
    ASSERT_FALSE(reference.isNull());
    EXPECT_EQ(InkBounds(image, SearchAreaAround(reference, t.at), ButtonFace(w)), reference.translated(t.at));
    // Texts of the same width and height ("-0,009", "-0,025") have the same ink
    // box: which text stands there is told by its pixels.
    int differing = 0;
    for (int y = reference.top(); y <= reference.bottom(); ++y)
        for (int x = reference.left(); x <= reference.right(); ++x)
            if (image.pixel(t.at + QPoint(x, y)) != glyphs.pixel(x, y)) ++differing;
    EXPECT_EQ(differing, 0);
}

// Every pixel of the bar has its colour and no pixel of that colour lies
// anywhere else in the diagram area.
void ExpectBar(const QImage& image, QRgb colour, const std::optional<QRect>& bar) {
    const QRect area(0, Top, Width, Tall - Top);
    if (!bar) {
        EXPECT_EQ(CountColour(image, area, colour), 0);
        return;
    }
    EXPECT_EQ(CountColour(image, *bar, colour), bar->width() * bar->height());
    EXPECT_EQ(CountColour(image, area, colour), bar->width() * bar->height());
}

QString Caption(const QString& typed) { return QStringLiteral("wym. nomin. = ") + typed; }

struct DrawingCase {
    std::string name;
    Zones zones;
    std::optional<QRect> blue;
    std::optional<QRect> red;
    std::vector<ExpectedText> texts;  // besides the caption
};

void PrintTo(const DrawingCase& c, std::ostream* os) { *os << c.name; }

Zones H7g6() {
    Zones z;
    z.HoleUpper = 0.025;
    z.ShaftUpper = -0.009;
    z.ShaftLower = -0.025;
    z.holeUpperText = QStringLiteral("+0,025");
    z.holeLowerText = QStringLiteral("0");
    z.shaftUpperText = QStringLiteral("-0,009");
    z.shaftLowerText = QStringLiteral("-0,025");
    return z;
}

Zones HoleOnly(Zones z) {
    z.ShaftValid = false;
    z.ShaftUpper = z.ShaftLower = 0.0;
    z.shaftUpperText.clear();
    z.shaftLowerText.clear();
    return z;
}

Zones ShaftOnly(Zones z) {
    z.HoleValid = false;
    z.HoleUpper = z.HoleLower = 0.0;
    z.holeUpperText.clear();
    z.holeLowerText.clear();
    return z;
}

Zones FinestGrade() {
    Zones z = HoleOnly(H7g6());
    z.HoleUpper = 0.001;
    z.holeUpperText = QStringLiteral("+0,001");
    return z;
}

Zones EqualDeviations() {
    Zones z = HoleOnly(H7g6());
    z.HoleLower = 0.025;
    z.holeLowerText = QStringLiteral("+0,025");
    return z;
}

Zones AllZero() {
    Zones z = H7g6();
    z.HoleUpper = z.HoleLower = z.ShaftUpper = z.ShaftLower = 0.0;
    z.holeUpperText = z.holeLowerText = z.shaftUpperText = z.shaftLowerText = QStringLiteral("0");
    return z;
}

// A stale result keeps the panel's texts and the flags of the last computation.
Zones Stale() {
    Zones z = H7g6();
    z.ValueFound = false;
    z.edit = QStringLiteral("12,,5");
    return z;
}

const QRect HoleBar(32, Zero - 112, 32, 112);      // columns 32..63, rows 372..483
const QRect ShaftBar(96, Zero + 40, 32, 72);       // columns 96..127, rows 524..595

const ExpectedText HoleUpperText{{32, Zero - 128}, QStringLiteral("+0,025")};
const ExpectedText HoleLowerText{{32, Zero + 2}, QStringLiteral("0")};
const ExpectedText ShaftUpperText{{96, Zero + 24}, QStringLiteral("-0,009")};
const ExpectedText ShaftLowerText{{96, Zero + 114}, QStringLiteral("-0,025")};

const std::vector<DrawingCase> DrawingCases = {
    {"H7_g6_at_50", H7g6(), HoleBar, ShaftBar,
     {HoleUpperText, HoleLowerText, ShaftUpperText, ShaftLowerText}},
    {"finest_grade_full_height", FinestGrade(), HoleBar, std::nullopt,
     {{{32, Zero - 128}, QStringLiteral("+0,001")}, HoleLowerText}},
    {"mode0_hole_only", HoleOnly(H7g6()), HoleBar, std::nullopt, {HoleUpperText, HoleLowerText}},
    // The shaft alone sets the scale: -0.025 lies the full 112 pixels below the line.
    {"mode0_shaft_only", ShaftOnly(H7g6()), std::nullopt, ShaftBar,
     {ShaftUpperText, ShaftLowerText}},
    {"equal_deviations_fill_nothing", EqualDeviations(), std::nullopt, std::nullopt,
     {HoleUpperText, {{32, Zero - 110}, QStringLiteral("+0,025")}}},
    {"all_zero_draws_no_zone", AllZero(), std::nullopt, std::nullopt, {}},
    {"stale_draws_no_zone", Stale(), std::nullopt, std::nullopt, {}},
};

class DiagramDrawing : public ::testing::TestWithParam<DrawingCase> {};

TEST_P(DiagramDrawing, PixelsOfTheOpenDiagram) {
    const DrawingCase& c = GetParam();
    WindowUnderTest w;
    Show(*w);
    ClickGraficznie(*w);
    ASSERT_EQ(w->Client->height(), Tall);
    ASSERT_EQ(Form1->Diagram.ZeroLineY, Zero);
    Apply(*w, c.zones);
    const QImage image = Render(*w);
    ASSERT_EQ(image.size(), QSize(Width, Tall));

    ExpectBar(image, Blue, c.blue);
    ExpectBar(image, Red, c.red);
    // The zero line crosses the whole width; no text or bar touches it here.
    EXPECT_EQ(CountColour(image, QRect(0, Zero, Width, 1), Black), Width);

    std::vector<ExpectedText> texts = c.texts;
    texts.push_back({{Width - 112, Zero - 16}, Caption(c.zones.edit)});
    for (const ExpectedText& t : texts) ExpectTextAt(*w, image, t);

    // Outside the bars, the texts and the zero line the area is plain button face.
    QImage rest = image;
    QPainter eraser(&rest);
    const QColor face = QColor::fromRgb(ButtonFace(*w));
    for (const auto& bar : {c.blue, c.red})
        if (bar) eraser.fillRect(*bar, face);
    for (const ExpectedText& t : texts) eraser.fillRect(TextSearchArea(*w, t.text, t.at), face);
    eraser.fillRect(QRect(0, Zero, Width, 1), face);
    eraser.end();
    const QRect stray = InkBounds(rest, QRect(0, Top, Width, Tall - Top), ButtonFace(*w));
    EXPECT_TRUE(stray.isNull()) << "stray ink from " << stray.x() << "," << stray.y();
}

INSTANTIATE_TEST_SUITE_P(Cases, DiagramDrawing, ::testing::ValuesIn(DrawingCases),
                         [](const auto& info) { return info.param.name; });

TEST(Diagram, BarEdgesIncludeLeftAndTopExcludeRightAndBottom) {
    WindowUnderTest w;
    Show(*w);
    ClickGraficznie(*w);
    Apply(*w, H7g6());
    const QImage image = Render(*w);
    const int inHoleBar = Zero - 50;
    EXPECT_NE(image.pixel(31, inHoleBar), Blue);
    EXPECT_EQ(image.pixel(32, inHoleBar), Blue);
    EXPECT_EQ(image.pixel(63, inHoleBar), Blue);
    EXPECT_NE(image.pixel(64, inHoleBar), Blue);
    EXPECT_NE(image.pixel(40, Zero - 113), Blue);
    EXPECT_EQ(image.pixel(40, Zero - 112), Blue);
    EXPECT_EQ(image.pixel(40, Zero - 1), Blue);
    EXPECT_EQ(image.pixel(40, Zero), Black);
    const int inShaftBar = Zero + 60;
    EXPECT_NE(image.pixel(95, inShaftBar), Red);
    EXPECT_EQ(image.pixel(96, inShaftBar), Red);
    EXPECT_EQ(image.pixel(127, inShaftBar), Red);
    EXPECT_NE(image.pixel(128, inShaftBar), Red);
    EXPECT_NE(image.pixel(100, Zero + 39), Red);
    EXPECT_EQ(image.pixel(100, Zero + 40), Red);
    EXPECT_EQ(image.pixel(100, Zero + 111), Red);
    EXPECT_NE(image.pixel(100, Zero + 112), Red);
}

// A text that crosses the zero line hides it behind its own background.
TEST(Diagram, TextsHaveAnOpaqueBackground) {
    WindowUnderTest w;
    Show(*w);
    ClickGraficznie(*w);
    Zones z = ShaftOnly(H7g6());
    z.ShaftUpper = -0.002;  // yU = 484 + 8.96 -> 493, its text from row 477
    z.shaftUpperText = QStringLiteral("-0,002");
    Apply(*w, z);
    const QImage image = Render(*w);
    const QFontMetrics metrics(w->font());
    ASSERT_LT(Zero - 477, metrics.height()) << "the text does not reach down to the zero line";
    const int textWidth = metrics.horizontalAdvance(z.shaftUpperText);
    const QRect lineUnderText(96, Zero, textWidth, 1);
    EXPECT_GT(CountColour(image, lineUnderText, ButtonFace(*w)), 0);
    EXPECT_EQ(CountColour(image, QRect(96 + textWidth, Zero, Width - 96 - textWidth, 1), Black),
              Width - 96 - textWidth);
    EXPECT_EQ(CountColour(image, QRect(0, Zero, 96, 1), Black), 96);
}

// Typing into the size box marks the result stale: the zones vanish at once and
// the caption shows the text as typed, valid number or not.
TEST(Diagram, TypingRemovesTheZonesAndShowsTheTypedText) {
    WindowUnderTest w;
    Show(*w);
    ClickGraficznie(*w);
    Zones z = H7g6();
    z.edit.clear();
    Apply(*w, z);
    ASSERT_GT(CountColour(Render(*w), w->Client->rect(), Blue), 0);
    w->Edit1->setFocus();
    QTest::keyClicks(w->Edit1, QStringLiteral("12,,5"));
    EXPECT_EQ(Form1->Diagram.Figures.ValueFound, 0);
    const QImage image = Render(*w);
    EXPECT_EQ(CountColour(image, w->Client->rect(), Blue), 0);
    EXPECT_EQ(CountColour(image, w->Client->rect(), Red), 0);
    ExpectTextAt(*w, image, {{Width - 112, Zero - 16}, Caption(QStringLiteral("12,,5"))});
    EXPECT_TRUE(InkBounds(image, QRect(0, Top, 160, Zero - Top), ButtonFace(*w)).isNull());
}

// The picture on screen changes before control returns to the event loop.
TEST(Diagram, DirectFormPaintRepaintsTheDiagramAtOnce) {
    WindowUnderTest w;
    Show(*w);
    ClickGraficznie(*w);
    Zones z = H7g6();
    z.ValueFound = false;
    Apply(*w, z);
    QTest::qWait(50);  // let every pending repaint of the labels happen now

    QScreen* screen = w->windowHandle()->screen();
    const QPoint offset = w->Client->mapTo(w.get(), QPoint(0, 0));
    auto onScreen = [&] {
        return screen->grabWindow(w->winId()).toImage().convertToFormat(QImage::Format_RGB32)
            .copy(QRect(offset, QSize(Width, Tall)));
    };
    ASSERT_EQ(CountColour(onScreen(), QRect(0, 0, Width, Tall), Blue), 0);

    Form1->Diagram.Figures.ValueFound = 1;
    w->FormPaint(w.get());
    EXPECT_EQ(CountColour(onScreen(), HoleBar, Blue), HoleBar.width() * HoleBar.height());
    EXPECT_EQ(CountColour(onScreen(), ShaftBar, Red), ShaftBar.width() * ShaftBar.height());

    Form1->Diagram.Figures.ValueFound = 0;
    w->FormPaint(w.get());
    EXPECT_EQ(CountColour(onScreen(), QRect(0, 0, Width, Tall), Blue), 0);
    EXPECT_EQ(CountColour(onScreen(), QRect(0, 0, Width, Tall), Red), 0);
}

// Paints into a test image the way the paint event would, so that nothing of
// the window's own background hides what was or was not drawn.
QImage PaintOnto(TForm1& w) {
    QImage image(Width, Tall, QImage::Format_RGB32);
    image.fill(qRgb(0, 255, 0));
    QPainter painter(&image);
    w.PaintDiagram(painter);
    painter.end();
    return image;
}

TEST(Diagram, ClosedDiagramDrawsNothingWhateverTheFlags) {
    WindowUnderTest w;
    Show(*w);
    Apply(*w, H7g6());
    Form1->Diagram.ZeroLineY = Zero;
    Form1->Diagram.Top = Top;
    EXPECT_EQ(w->Client->height(), Top);
    EXPECT_EQ(Render(*w).height(), Top);
    EXPECT_EQ(CountColour(PaintOnto(*w), QRect(0, 0, Width, Tall), qRgb(0, 255, 0)), Width * Tall);

    ClickGraficznie(*w);
    EXPECT_EQ(CountColour(PaintOnto(*w), QRect(0, Top, Width, Tall - Top), Blue),
              HoleBar.width() * HoleBar.height());

    ClickGraficznie(*w);
    EXPECT_EQ(Form1->Diagram.Open, 0);
    EXPECT_EQ(w->Client->height(), Top);
    EXPECT_EQ(w->BitBtn1->text(), QStringLiteral("Graficznie"));
    EXPECT_EQ(CountColour(PaintOnto(*w), QRect(0, 0, Width, Tall), qRgb(0, 255, 0)), Width * Tall);
}

TEST(Diagram, OpeningMeasuresTheWindowAndPlacesTheZeroLine) {
    WindowUnderTest w;
    Show(*w);
    EXPECT_EQ(Form1->Diagram.InitialClientHeight, Top);
    ClickGraficznie(*w);
    EXPECT_EQ(Form1->Diagram.Open, 1);
    EXPECT_EQ(Form1->Diagram.Top, Top);
    EXPECT_EQ(Form1->Diagram.ExpandedClientHeight, Tall);
    EXPECT_EQ(Form1->Diagram.ZeroLineY, Zero);
    EXPECT_EQ(w->BitBtn1->text(), QStringLiteral("Graficznie"));

    // Values left from before are measured anew at the next opening.
    ClickGraficznie(*w);
    Form1->Diagram.ZeroLineY = 7;
    Form1->Diagram.ExpandedClientHeight = 9;
    ClickGraficznie(*w);
    EXPECT_EQ(Form1->Diagram.ExpandedClientHeight, Tall);
    EXPECT_EQ(Form1->Diagram.ZeroLineY, Zero);
    Apply(*w, Stale());
    const QImage image = Render(*w);
    EXPECT_EQ(CountColour(image, QRect(0, Zero, Width, 1), Black), Width);
    EXPECT_EQ(CountColour(image, QRect(0, Zero - 1, Width, 1), Black), 0);
    EXPECT_EQ(CountColour(image, QRect(0, Zero + 1, Width, 1), Black), 0);

    // The top of the diagram is the normal client height measured at start; the
    // half of the gained height is truncated.
    ClickGraficznie(*w);
    Form1->Diagram.InitialClientHeight = 301;
    ClickGraficznie(*w);
    EXPECT_EQ(Form1->Diagram.Top, 301);
    EXPECT_EQ(Form1->Diagram.ZeroLineY, 456);
}

void Choose(QComboBox* list, const QString& text) {
    const int index = list->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    list->setCurrentIndex(index);
    emit list->activated(index);  // what the list's popup reports for a user's choice
}

// The whole way through the compute command, with a data file that holds just
// the two fields.
TEST(Diagram, ComputedFitH7g6At50) {
    TempDir dir;
    const std::string tolerance = dir.File("pasmir.dan");
    const std::uint8_t range = SizeRange(50.0);
    WriteToleranceFile(tolerance, {MakeToleranceRecord(1, 7, "H", range, 25, 0),
                                   MakeToleranceRecord(0, 6, "g", range, -9, -25)});
    WindowUnderTest w;
    BindDataFiles(tolerance, dir.File("t_ogolne.dan"));
    Show(*w);
    ClickGraficznie(*w);

    QTabBar* tabs = w->PageControl1->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    ASSERT_EQ(w->PageControl1->currentIndex(), 1);
    w->Edit1->setFocus();
    QTest::keyClicks(w->Edit1, QStringLiteral("50"));
    Choose(w->ComboBox1, QStringLiteral("H7"));
    Choose(w->ComboBox2, QStringLiteral("g6"));
    ModalBoxWatcher watcher;
    QTest::mouseClick(w->Button1, Qt::LeftButton);
    EXPECT_TRUE(watcher.Boxes().empty());
    ASSERT_EQ(Form1->Diagram.Figures.ValueFound, 1);

    const QImage image = Render(*w);
    ExpectBar(image, Blue, HoleBar);
    ExpectBar(image, Red, ShaftBar);
    // The texts are the panel's own, in whatever decimal separator it uses.
    for (const ExpectedText& t : {ExpectedText{HoleUpperText.at, w->Label2->text()},
                                  ExpectedText{HoleLowerText.at, w->Label3->text()},
                                  ExpectedText{ShaftUpperText.at, w->Label8->text()},
                                  ExpectedText{ShaftLowerText.at, w->Label9->text()}})
        ExpectTextAt(*w, image, t);
    ExpectTextAt(*w, image, {{Width - 112, Zero - 16}, Caption(QStringLiteral("50"))});
}

}  // namespace
