#pragma once
// The sheet on one printed page: as wide as the page's printable width, within
// margins of at least 15 mm (the printer's own where they are wider), at the
// top; a sheet too tall for that is made smaller to fit the page's height.

#include "core/sheet_content.h"
#include "ui/sheet/diagram_painter.h"
#include "ui/sheet/sheet_page_place.h"

class QPrinter;

// Drawn in the look given, which is the window's with its scalable face
// (ScalableLook). False when the printer cannot be started (its error is the
// printer's own).
bool PrintSheet(QPrinter& Printer, const SheetContent& Sheet, const DiagramLook& Look);
