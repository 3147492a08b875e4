#pragma once
// A text of the diagram or the sheet, drawn at its baseline's left end in the
// painter's font and pen. Into an SVG file it goes as outlines, filled in the
// pen's colour, with the text itself laid over them invisibly: the file then
// shows the window font's glyphs on a system without that font (a viewer's
// wider fallback face would run a line off the page), and the words can still
// be searched and copied.
class QPainter;
class QPoint;
class QString;

void DrawSheetText(QPainter& Painter, const QPoint& Baseline, const QString& Text);
