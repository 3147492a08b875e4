/*
 * Draws text so that an SVG looks the same where the font is not installed: the glyphs are filled
 * as outlines, and the real text goes over them fully transparent. On other paint engines it is a
 * plain drawText.
 */
#include "ui/sheet/sheet_text.h"

#include <QColor>
#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPoint>
#include <QRectF>
#include <QString>

namespace {

bool IntoSvg(const QPainter& painter) {
    const QPaintEngine* engine = painter.paintEngine();
    return engine != nullptr && engine->type() == QPaintEngine::SVG;
}

// The outlines at Baseline, and the text itself over them, invisible.
void DrawOutlines(QPainter& painter, const QPointF& baseline, const QString& text, const auto& drawInvisibly) {
    QPainterPath outlines;
    outlines.addText(baseline, painter.font(), text);
    // PaintLines sets its pen once for many lines, so the transparent pen and the hint must not
    // outlast this call.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillPath(outlines, painter.pen().color());
    // Taken from the pen after the fill, which needs the colour still opaque.
    QColor invisible = painter.pen().color();
    invisible.setAlpha(0);
    painter.setPen(invisible);
    // The caller's own drawText runs here, so the hidden text keeps the position, or the box and
    // flags, it was asked for.
    drawInvisibly();
    painter.restore();
}

}  // namespace

void DrawSheetText(QPainter& Painter, const QPoint& Baseline, const QString& Text) {
    if (!IntoSvg(Painter)) {
        Painter.drawText(Baseline, Text);
        return;
    }
    DrawOutlines(Painter, QPointF(Baseline), Text, [&] { Painter.drawText(Baseline, Text); });
}

void DrawSheetText(QPainter& Painter, const QRectF& Box, int Flags, const QString& Text) {
    if (!IntoSvg(Painter)) {
        Painter.drawText(Box, Flags, Text);
        return;
    }
    // Where drawText would lay the line out: its box's left end, one ascent down.
    const QRectF laidOut = Painter.boundingRect(Box, Flags, Text);
    const QPointF baseline(laidOut.left(), laidOut.top() + QFontMetricsF(Painter.font()).ascent());
    DrawOutlines(Painter, baseline, Text, [&] { Painter.drawText(Box, Flags, Text); });
}
