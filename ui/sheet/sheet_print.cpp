/*
 * Scales the painter from screen pixels to printer dots, shrinking further when the page is too
 * small, and lets PaintSheet draw as usual.
 */
#include "ui/sheet/sheet_print.h"

#include <QPainter>
#include <QPrinter>
#include <algorithm>

#include "ui/sheet/sheet_painter.h"

namespace {
constexpr double ScreenDpi = 96.0;
}

bool PrintSheet(QPrinter& Printer, const SheetContent& Sheet, const DiagramLook& Look) {
    Printer.setFullPage(false);
    QPainter painter;
    if (!painter.begin(&Printer)) return false;
    const SheetLayout layout = LayOutSheet(Sheet, Look.Font);
    const QRectF page = Printer.pageLayout().paintRectPixels(Printer.resolution());
    // At 1200 dots per inch the scale starts at 12.5; a sheet 800 wide on a page 9600 dots wide
    // lowers it to 12.
    double scale = Printer.resolution() / ScreenDpi;
    if (layout.Size.width() > 0 && layout.Size.height() > 0) {
        scale = std::min({scale, page.width() / layout.Size.width(), page.height() / layout.Size.height()});
    }
    painter.scale(scale, scale);
    PaintSheet(painter, Sheet, Look);
    return painter.end();
}
