/*
 * Fits a sheet inside the margins by the smaller of two ratios: 400 x 800 in a room of 800 x 800
 * keeps scale 1, not 2.
 */
#include "ui/sheet/sheet_page_place.h"

#include <algorithm>

QRectF SheetPlaceOnPage(QSizeF Sheet, QRectF Paper, QMarginsF Margins) {
    const QRectF room = Paper.marginsRemoved(Margins);
    if (Sheet.width() <= 0 || Sheet.height() <= 0 || room.width() <= 0 || room.height() <= 0) return {};
    const double scale = std::min(room.width() / Sheet.width(), room.height() / Sheet.height());
    return {room.topLeft(), Sheet * scale};
}
