#pragma once
// The one routine that paints the tolerance-zone diagram: the window's paint
// event, the saved sheet (SVG, PNG, PDF) and the printed sheet all draw
// through it, so they cannot differ.
#include <QColor>
#include <QFont>

#include "core/diagram_geometry.h"
#include "core/sheet_content.h"

class QPainter;

// The window's font and colours: the button face behind everything, the
// window text colour for the texts.
struct DiagramLook {
    QFont Font;
    QColor Face;
    QColor Text;
};

// Draws the diagram area as the geometry places it, in its client coordinates.
void PaintDiagramArea(QPainter& Painter, const DiagramGeometry& Geometry, const DiagramTexts& Texts,
                      const DiagramLook& Look);
