#include "ui/sheet/sheet_text.h"

#include <QColor>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPoint>
#include <QString>

void DrawSheetText(QPainter& Painter, const QPoint& Baseline, const QString& Text) {
    const QPaintEngine* engine = Painter.paintEngine();
    if (engine == nullptr || engine->type() != QPaintEngine::SVG) {
        Painter.drawText(Baseline, Text);
        return;
    }
    QPainterPath outlines;
    outlines.addText(QPointF(Baseline), Painter.font(), Text);
    Painter.save();
    Painter.setRenderHint(QPainter::Antialiasing, true);
    Painter.fillPath(outlines, Painter.pen().color());
    QColor invisible = Painter.pen().color();
    invisible.setAlpha(0);
    Painter.setPen(invisible);
    Painter.drawText(Baseline, Text);
    Painter.restore();
}
