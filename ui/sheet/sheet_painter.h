#pragma once
// The sheet of results as one picture, in screen pixels, on a white page: the
// size and the classes as its title, the panel's lines below it, then the
// diagram area as the window paints it, with the classes written on the bars.
// A chain's sheet has its title and the dialog's lines of figures above the
// rows' shares as bars and the histogram, as the dialog paints them.
#include <QPoint>
#include <QRect>
#include <QSize>

#include "core/sheet_content.h"
#include "ui/sheet/diagram_painter.h"

class QPainter;

struct SheetLayout {
    QSize Size;        // the whole sheet
    QPoint DiagramAt;  // where the diagram area's top-left corner lands
    QSize DiagramSize;
};

// The title's face: the sheet's own, bold, half as large again.
QFont SheetTitleFont(const QFont& Font);

SheetLayout LayOutSheet(const SheetContent& Sheet, const QFont& Font);

// The window's look as a sheet has it: black on white, whatever the theme.
DiagramLook SheetLook(const DiagramLook& Look);

// Paints the sheet with its top-left corner at the painter's origin, one unit a
// screen pixel.
void PaintSheet(QPainter& Painter, const SheetContent& Sheet, const DiagramLook& Look);

struct ChainSheetLayout {
    QSize Size;
    QPoint CaptionAt;  // the baseline's left end of the bars' caption
    QRect Bars;
    QRect Histogram;
};

ChainSheetLayout LayOutChainSheet(const ChainSheetContent& Sheet, const QFont& Font);

void PaintChainSheet(QPainter& Painter, const ChainSheetContent& Sheet, const DiagramLook& Look);
