/*
 * Prints a sheet on one page by scaling the painter, so that PaintSheet still draws in the sheet's
 * own pixels. Paper and margins are both taken in device pixels at the printer's resolution, as
 * the placement needs one unit throughout.
 */
#include "ui/sheet/sheet_print.h"

#include <QPainter>
#include <QPrinter>
#include <algorithm>

#include "ui/sheet/sheet_painter.h"

bool PrintSheet(QPrinter& Printer, const SheetContent& Sheet, const DiagramLook& Look) {
    // The painter's origin at the paper's corner; the margins are the sheet's own.
    Printer.setFullPage(true);
    const int resolution = Printer.resolution();
    const QPageLayout page = Printer.pageLayout();
    const QRectF paper(QPointF(0, 0), page.fullRectPixels(resolution).size());
    const QMarginsF printer = page.marginsPixels(resolution);
    // Millimetres to device pixels: at 600 dpi, 15 / 25.4 * 600 is about 354.
    const double least = MinimumPrintMarginMm / 25.4 * resolution;
    const QMarginsF margins(std::max(printer.left(), least), std::max(printer.top(), least),
                            std::max(printer.right(), least), std::max(printer.bottom(), least));
    QPainter painter;
    if (!painter.begin(&Printer)) return false;
    const SheetLayout layout = LayOutSheet(Sheet, Look.Font);
    const QRectF place = SheetPlaceOnPage(QSizeF(layout.Size), paper, margins);
    if (!place.isEmpty()) {
        painter.translate(place.topLeft());
        // One factor serves both axes, since the place keeps the sheet's proportions.
        const double scale = place.width() / layout.Size.width();
        painter.scale(scale, scale);
        PaintSheet(painter, Sheet, Look);
    }
    return painter.end();
}
