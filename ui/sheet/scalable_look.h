#pragma once
#include "ui/sheet/diagram_painter.h"

// The look with the window font's scalable face, for the formats read at any
// scale (SVG, PDF, print).
DiagramLook ScalableLook(const DiagramLook& Look);
