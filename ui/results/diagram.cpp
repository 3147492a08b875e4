// The tolerance-zone diagram: "Graficznie" grows and shrinks the window, and the
// client area's paint event draws what ComputeDiagramGeometry describes.
#include <QColor>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QRect>
#include <QString>
#include <algorithm>

#include "engine/calc_state.h"
#include "ui/form1.h"
#include "core/colour_contrast.h"
#include "core/diagram_geometry.h"
#include "ui/results/diagram_now.h"
#include "ui/screen/scrolling.h"

namespace {

// Client heights of the normal and the tall window (outer heights 400 and 656
// with the usual frame).
constexpr int NormalClientHeight = 356;
constexpr int TallClientHeight = 612;

const QColor HoleColour(0, 0, 255);
const QColor ShaftColour(255, 0, 0);

// Far outside any window, yet small enough that widths and heights built from
// clamped edges cannot overflow.
constexpr std::int32_t FarAway = 1 << 20;

int Clamped(std::int32_t coordinate) { return std::clamp(coordinate, -FarAway, FarAway); }

Rgb8 Rgb8Of(const QColor& colour) {
    return {static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
            static_cast<std::uint8_t>(colour.blue())};
}

void FillRect(QPainter& painter, const PixelRect& r, const QColor& colour) {
    if (r.IsEmpty()) return;  // equal deviations fill nothing
    const int left = Clamped(r.Left);
    const int top = Clamped(r.Top);
    painter.fillRect(QRect(left, top, Clamped(r.Right) - left, Clamped(r.Bottom) - top), colour);
}

// The point is the text's top-left corner; the text's cell is filled with the
// background colour first, so the text is opaque.
void DrawOpaqueText(QPainter& painter, const PixelPoint& at, const QString& text,
                    const QColor& background, const QColor& foreground) {
    const QFontMetrics metrics(painter.font());
    const int x = Clamped(at.X);
    const int y = Clamped(at.Y);
    painter.fillRect(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()), background);
    painter.setPen(foreground);
    painter.drawText(QPoint(x, y + metrics.ascent()), text);
}

// A bar that hardly stands out from the face (the blue one on a dark theme)
// gets a one-pixel edge of the text colour, inside its own area.
void OutlineIfFaint(QPainter& painter, const PixelRect& r, const QColor& colour, const QColor& background,
                    const QColor& foreground) {
    if (r.IsEmpty() || ContrastRatio(Rgb8Of(colour), Rgb8Of(background)) >= kShapeContrast) return;
    const int left = Clamped(r.Left);
    const int top = Clamped(r.Top);
    painter.setPen(QPen(foreground, 1, Qt::SolidLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(left, top, Clamped(r.Right) - left - 1, Clamped(r.Bottom) - top - 1));
}

void DrawBar(QPainter& painter, const BarGeometry& bar, const QColor& colour,
             const QString& upperText, const QString& lowerText, const QColor& background,
             const QColor& foreground) {
    if (!bar.Drawn) return;
    FillRect(painter, bar.Rect, colour);
    OutlineIfFaint(painter, bar.Rect, colour, background, foreground);
    DrawOpaqueText(painter, bar.UpperText, upperText, background, foreground);
    DrawOpaqueText(painter, bar.LowerText, lowerText, background, foreground);
}

}  // namespace

void TForm1::BitBtn1Click(QObject*) {
    // Nothing is drawn here: the change of height repaints the client area.
    if (!State.DiagramOpen) {
        State.DiagramOpen = 1;
        // The tall window is 656 pixels high, which a scaled screen may not have:
        // its lower part, with the diagram, would lie beyond the screen's bottom.
        SetClientHeight(TallClientHeight);
        KeepOnScreen(*this);
        State.DiagramTop = State.InitialClientHeight;
        State.ExpandedClientHeight = ClientHeight();
        State.ZeroLineY =
            State.DiagramTop + (State.ExpandedClientHeight - State.DiagramTop) / 2;
    } else {
        State.DiagramOpen = 0;
        SetClientHeight(NormalClientHeight);
    }
}

// Qt draws only inside paint events, so a direct call repaints the diagram area
// at once (repaint() paints before it returns) instead of drawing here.
void TForm1::FormPaint(QObject*) {
    if (!State.DiagramOpen) return;
    const int height = ClientHeight() - State.DiagramTop;
    if (height <= 0) return;
    Client->repaint(QRect(0, State.DiagramTop, ClientWidth(), height));
}

DiagramGeometry CurrentDiagramGeometry(const TForm1& window) {
    DiagramInputs in;
    in.DiagramTop = State.DiagramTop;
    in.ZeroLineY = State.ZeroLineY;
    in.ClientWidth = window.ClientWidth();
    in.ClientHeight = window.ClientHeight();
    in.OuterWidth = window.frameGeometry().width();
    in.ValueFound = State.ValueFound != 0;
    in.HoleValid = State.HoleValid != 0;
    in.ShaftValid = State.ShaftValid != 0;
    in.HoleUpper = State.HoleUpper;
    in.HoleLower = State.HoleLower;
    in.ShaftUpper = State.ShaftUpper;
    in.ShaftLower = State.ShaftLower;
    return ComputeDiagramGeometry(in);
}

void TForm1::PaintDiagram(QPainter& painter) {
    if (!State.DiagramOpen) return;
    const DiagramGeometry g = CurrentDiagramGeometry(*this);

    const QColor buttonFace = palette().color(QPalette::Button);
    // The zero line and the texts in the theme's text colour: black on a light
    // face, light on a dark one.
    const QColor textColour = palette().color(QPalette::WindowText);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(font());

    FillRect(painter, g.Background, buttonFace);
    painter.setPen(QPen(textColour, 1, Qt::SolidLine));
    painter.drawLine(Clamped(g.ZeroLineFrom.X), Clamped(g.ZeroLineFrom.Y), Clamped(g.ZeroLineTo.X),
                     Clamped(g.ZeroLineTo.Y));
    DrawOpaqueText(painter, g.Caption, QStringLiteral("wym. nomin. = ") + Edit1->text(), buttonFace,
                   textColour);
    DrawBar(painter, g.Hole, HoleColour, Label2->text(), Label3->text(), buttonFace, textColour);
    DrawBar(painter, g.Shaft, ShaftColour, Label8->text(), Label9->text(), buttonFace, textColour);

    painter.restore();
}
