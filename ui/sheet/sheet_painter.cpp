/*
 * Measures a sheet and paints it from the same measures: the text lines are stacked above, the
 * diagram goes below them. PaintSheet calls LayOutSheet itself, so a caller that sizes its image
 * or page beforehand must use the same sheet and font.
 */
#include "ui/sheet/sheet_painter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QString>
#include <algorithm>

namespace {

constexpr int Margin = 8;
constexpr int LineGap = 3;

}  // namespace

SheetLayout LayOutSheet(const SheetContent& Sheet, const QFont& Font) {
    const QFontMetrics metrics(Font);
    const DiagramInputs& d = Sheet.Diagram;
    SheetLayout layout;
    layout.DiagramSize = QSize(std::max(0, d.ClientWidth), std::max(0, d.ClientHeight - d.DiagramTop));
    int width = layout.DiagramSize.width();
    for (const std::string& line : Sheet.Lines)
        width = std::max(width, Margin + metrics.horizontalAdvance(QString::fromStdString(line)) + Margin);
    const int lines = static_cast<int>(Sheet.Lines.size());
    const int textHeight = lines * metrics.height() + std::max(0, lines - 1) * LineGap;
    layout.DiagramAt = QPoint(0, Margin + textHeight + Margin);
    layout.Size = QSize(width, layout.DiagramAt.y() + layout.DiagramSize.height());
    return layout;
}

void PaintSheet(QPainter& Painter, const SheetContent& Sheet, const DiagramLook& Look) {
    const SheetLayout layout = LayOutSheet(Sheet, Look.Font);
    Painter.save();
    Painter.fillRect(QRect(QPoint(0, 0), layout.Size), Look.Face);
    Painter.setFont(Look.Font);
    Painter.setPen(Look.Text);
    const QFontMetrics metrics(Look.Font);
    int top = Margin;
    for (const std::string& line : Sheet.Lines) {
        Painter.drawText(QPoint(Margin, top + metrics.ascent()), QString::fromStdString(line));
        top += metrics.height() + LineGap;
    }
    // The diagram in the window's client coordinates, moved to its place and
    // cut to its area as the window's client area cuts it.
    Painter.translate(layout.DiagramAt.x(), layout.DiagramAt.y() - Sheet.Diagram.DiagramTop);
    // Set after the translation, so the rectangle is in client coordinates. With DiagramTop 200
    // and the diagram placed at y = 67, the shift is -133 and client row 200 lands on row 67.
    Painter.setClipRect(QRect(QPoint(0, Sheet.Diagram.DiagramTop), layout.DiagramSize));
    PaintDiagramArea(Painter, ComputeDiagramGeometry(Sheet.Diagram), Sheet.Texts, Look);
    Painter.restore();
}
