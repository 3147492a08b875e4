#pragma once
// Where a sheet goes on a printed page, apart from the printing itself so that
// it needs no print support.
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>

// The least margin on every side, in millimetres.
inline constexpr double MinimumPrintMarginMm = 15.0;

// Where a sheet of `Sheet` pixels lands on a page of `Paper` (device units,
// the page's corner at 0,0) with `Margins` (device units, already at least
// the minimum): as wide as the room within the margins, at its top left, its
// proportions kept, or as tall as the room when it is too tall for that. Empty
// for an empty sheet or no room.
QRectF SheetPlaceOnPage(QSizeF Sheet, QRectF Paper, QMarginsF Margins);
