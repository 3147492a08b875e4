#pragma once
// The diagram as the window shows it, for its paint event and for the sheet
// that saves or prints it.
#include "core/diagram_geometry.h"
#include "core/sheet_content.h"
#include "ui/sheet/diagram_painter.h"

class TForm1;

// The window's own measures while the diagram is open; while it is closed,
// those it would have when opened with the usual frame. Flags and deviations
// as the window keeps them.
DiagramInputs ShownDiagramInputs(const TForm1& Window);
// The caption with the size box's text and the four deviation texts the panel was given.
DiagramTexts ShownDiagramTexts(const TForm1& Window);
// The window's font, button face and text colour.
DiagramLook WindowDiagramLook(const TForm1& Window);
