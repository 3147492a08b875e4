#pragma once
// A text of the diagram, the chain's pictures or the sheet, drawn in the
// painter's font and pen. Into an SVG file it goes as outlines, filled in the
// pen's colour, with the text itself laid over them invisibly: the file then
// shows the window font's glyphs on a system without that font (a viewer's
// wider fallback face would run a line off the page), and the words can still
// be searched and copied.
class QPainter;
class QPoint;
class QRectF;
class QString;

// At its baseline's left end.
void DrawSheetText(QPainter& Painter, const QPoint& Baseline, const QString& Text);

// Aligned in Box by Flags (Qt::AlignmentFlag), where drawText(Box, Flags, Text) puts it.
void DrawSheetText(QPainter& Painter, const QRectF& Box, int Flags, const QString& Text);
