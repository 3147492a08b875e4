#pragma once
// The sheet on one printed page, a screen pixel a 96th of an inch (the diagram
// at its screen scale), at the top left of the printable area; a sheet larger
// than the page is made smaller to fit it.
#include "core/sheet_content.h"
#include "ui/sheet/diagram_painter.h"

class QPrinter;

// Drawn in the look given, which is the window's with its scalable face
// (ScalableLook). False when the printer cannot be started (its error is the
// printer's own).
bool PrintSheet(QPrinter& Printer, const SheetContent& Sheet, const DiagramLook& Look);
