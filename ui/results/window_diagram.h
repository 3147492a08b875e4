#pragma once
// What the window keeps for its diagram between the calls that change it: where
// the diagram lies while it is open, and the figures the computations so far
// left for it (the compute command updates them as it goes).
#include <string>

#include "core/diagram_geometry.h"
#include "core/panel_columns.h"

struct WindowDiagram {
    bool Open = false;
    int Top = 0;                   // client pixels
    int ZeroLineY = 0;
    int ExpandedClientHeight = 0;
    int InitialClientHeight = 0;
    DiagramFigures Figures;
};

// The deviations the result panel writes, as it wrote them: the diagram labels
// its bars with them.
struct ShownDeviations {
    std::string HoleUpper, HoleLower, ShaftUpper, ShaftLower;
};
