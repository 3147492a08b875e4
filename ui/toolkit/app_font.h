#pragma once
#include <QFont>

// The window font: "MS Sans Serif" at the given point size from fonts-wine, or a
// scalable sans of the same size (with one warning on standard error) when the
// font file is missing.
QFont AppFont(int pointSize = 8);
