#pragma once
// The sheet of results as one picture, in screen pixels: the lines of text
// above, then the diagram area exactly as the window paints it.
#include <QPoint>
#include <QSize>

#include "core/sheet_content.h"
#include "ui/sheet/diagram_painter.h"

class QPainter;

struct SheetLayout {
    QSize Size;        // the whole sheet
    QPoint DiagramAt;  // where the diagram area's top-left corner lands
    QSize DiagramSize;
};

SheetLayout LayOutSheet(const SheetContent& Sheet, const QFont& Font);

// Paints the sheet with its top-left corner at the painter's origin, one unit a
// screen pixel.
void PaintSheet(QPainter& Painter, const SheetContent& Sheet, const DiagramLook& Look);
