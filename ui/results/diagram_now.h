#pragma once
// What the diagram shows now, from State and the window's measures: the paint
// event draws it, the accessibility tree describes it.
#include "core/diagram_geometry.h"

class TForm1;

DiagramGeometry CurrentDiagramGeometry(const TForm1& window);
