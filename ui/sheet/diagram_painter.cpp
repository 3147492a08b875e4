#include "ui/sheet/diagram_painter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <QString>
#include <algorithm>
#include <cstdint>

#include "core/colour_contrast.h"
#include "ui/sheet/rgb8_of.h"
#include "ui/sheet/sheet_text.h"

namespace {

const QColor HoleColour(0, 0, 255);
const QColor ShaftColour(255, 0, 0);

// Far outside any window, yet small enough that widths and heights built from
// clamped edges cannot overflow.
constexpr std::int32_t FarAway = 1 << 20;

int Clamped(std::int32_t coordinate) { return std::clamp(coordinate, -FarAway, FarAway); }

QString Text(const std::string& text) { return QString::fromStdString(text); }

void FillRect(QPainter& painter, const PixelRect& r, const QColor& colour) {
    if (r.IsEmpty()) return;  // equal deviations fill nothing
    const int left = Clamped(r.Left);
    const int top = Clamped(r.Top);
    painter.fillRect(QRect(left, top, Clamped(r.Right) - left, Clamped(r.Bottom) - top), colour);
}

// The point is the text's top-left corner; the text's cell is filled with the
// background colour first, so the text is opaque.
void DrawOpaqueText(QPainter& painter, const PixelPoint& at, const QString& text, const DiagramLook& look) {
    const QFontMetrics metrics(painter.font());
    const int x = Clamped(at.X);
    const int y = Clamped(at.Y);
    painter.fillRect(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()), look.Face);
    painter.setPen(look.Text);
    DrawSheetText(painter, QPoint(x, y + metrics.ascent()), text);
}

// The line is horizontal, one pixel high, both ends included. As a filled
// row of pixels it covers exactly that row in a file too, where a stroked
// line would lie on the border between two rows and blur over both. It takes
// the theme's text colour: black on a light face, light on a dark one.
void DrawZeroLine(QPainter& painter, const PixelPoint& from, const PixelPoint& to, const DiagramLook& look) {
    const int left = Clamped(std::min(from.X, to.X));
    const int right = Clamped(std::max(from.X, to.X));
    painter.fillRect(QRect(left, Clamped(from.Y), right - left + 1, 1), look.Text);
}

// A bar that hardly stands out from the face (the blue one on a dark theme)
// gets a one-pixel edge of the text colour, inside its own area.
void OutlineIfFaint(QPainter& painter, const PixelRect& r, const QColor& colour, const DiagramLook& look) {
    if (r.IsEmpty() || ContrastRatio(Rgb8Of(colour), Rgb8Of(look.Face)) >= kShapeContrast) return;
    const int left = Clamped(r.Left);
    const int top = Clamped(r.Top);
    painter.setPen(QPen(look.Text, 1, Qt::SolidLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(left, top, Clamped(r.Right) - left - 1, Clamped(r.Bottom) - top - 1));
}

void DrawBar(QPainter& painter, const BarGeometry& bar, const QColor& colour, const std::string& upperText,
             const std::string& lowerText, const DiagramLook& look) {
    if (!bar.Drawn) return;
    FillRect(painter, bar.Rect, colour);
    OutlineIfFaint(painter, bar.Rect, colour, look);
    DrawOpaqueText(painter, bar.UpperText, Text(upperText), look);
    DrawOpaqueText(painter, bar.LowerText, Text(lowerText), look);
}

}  // namespace

void PaintDiagramArea(QPainter& Painter, const DiagramGeometry& g, const DiagramTexts& Texts,
                      const DiagramLook& Look) {
    Painter.save();
    Painter.setRenderHint(QPainter::Antialiasing, false);
    Painter.setFont(Look.Font);

    FillRect(Painter, g.Background, Look.Face);
    DrawZeroLine(Painter, g.ZeroLineFrom, g.ZeroLineTo, Look);
    DrawOpaqueText(Painter, g.Caption, Text(Texts.Caption), Look);
    DrawBar(Painter, g.Hole, HoleColour, Texts.HoleUpper, Texts.HoleLower, Look);
    DrawBar(Painter, g.Shaft, ShaftColour, Texts.ShaftUpper, Texts.ShaftLower, Look);

    Painter.restore();
}
