// Any four deviations, in any diagram area the window can give: whatever is
// drawn stays in the area. A zone is drawn to a whole, non-negative scale that
// keeps every bar within the room on either side of the zero line, with its
// texts wholly between the top of the area and the bottom of the client; the
// scale is the nearest whole number wherever that one keeps the room.
//
// Input: four doubles (hole upper and lower, shaft upper and lower), a byte of
// flags (value found, hole valid, shaft valid), two bytes for the top of the
// area and two for its height.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/diagram_geometry.h"

namespace {

// Line height of the window font, the cell diagram.cpp fills behind a text.
constexpr std::int32_t TextHeight = 13;

void Check(bool holds) {
    if (!holds) std::abort();
}

void CheckBar(const BarGeometry& bar, bool valid, const DiagramGeometry& g, const DiagramInputs& in,
              std::int32_t room, std::int32_t left, std::int32_t right) {
    if (!valid || !g.Scale) {
        Check(!bar.Drawn);
        return;
    }
    Check(bar.Drawn);  // with a scale every edge is a pixel
    Check(bar.Rect.Left == left && bar.Rect.Right == right);
    for (std::int32_t edge : {bar.Rect.Top, bar.Rect.Bottom}) {
        Check(edge >= in.ZeroLineY - room && edge <= in.ZeroLineY + room);
    }
    for (const PixelPoint& text : {bar.UpperText, bar.LowerText}) {
        Check(text.X == left);
        Check(text.Y >= in.DiagramTop && text.Y + TextHeight <= in.ClientHeight);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4 * sizeof(double) + 5) return 0;
    double deviations[4];
    std::memcpy(deviations, data, sizeof deviations);
    const std::uint8_t* rest = data + sizeof deviations;

    DiagramInputs in;
    in.Figures.HoleUpper = deviations[0];
    in.Figures.HoleLower = deviations[1];
    in.Figures.ShaftUpper = deviations[2];
    in.Figures.ShaftLower = deviations[3];
    in.Figures.ValueFound = rest[0] & 1;
    in.Figures.HoleValid = rest[0] & 2;
    in.Figures.ShaftValid = rest[0] & 4;
    // The area as opening the diagram lays it out: below the normal client, the
    // zero line halfway down; at least the headroom and a text below the line.
    in.DiagramTop = (rest[1] | rest[2] << 8) % 2048;
    const std::int32_t areaHeight = 2 * (DiagramHeadroom + TextHeight) + (rest[3] | rest[4] << 8) % 2048;
    in.ClientHeight = in.DiagramTop + areaHeight;
    in.ZeroLineY = in.DiagramTop + areaHeight / 2;
    in.ClientWidth = 293;
    in.OuterWidth = 301;
    const std::int32_t room = in.ZeroLineY - in.DiagramTop - DiagramHeadroom;

    const DiagramGeometry g = ComputeDiagramGeometry(in);

    double largest = 0.0;
    bool finite = true;
    for (double d : deviations) {
        finite = finite && std::isfinite(d);
        largest = std::fmax(largest, std::fabs(d));
    }
    if (!in.Figures.ValueFound || !finite || largest == 0.0) Check(!g.Scale);
    if (g.Scale) {
        Check(*g.Scale >= 0);
        // The scale keeps the largest deviation in the room, and it is the nearest
        // whole scale unless that one leaves the room.
        // (The product is rounded once more than the pixel edge it stands for.)
        const double slack = 1e-9 * (room + 1);
        Check(static_cast<double>(*g.Scale) * largest <= room + 0.5 + slack);
        const auto nearest = RoundHalfEvenToInt32(room / largest);
        Check(nearest.has_value());
        if (*g.Scale != *nearest) {
            Check(static_cast<double>(*nearest) * largest >= room + 0.5 - slack);
            Check(*g.Scale == std::fmax(0.0, std::floor(room / largest)));
        }
    }
    CheckBar(g.Hole, in.Figures.HoleValid, g, in, room, HoleBarLeft, HoleBarRight);
    CheckBar(g.Shaft, in.Figures.ShaftValid, g, in, room, ShaftBarLeft, ShaftBarRight);
    Check(HoleBarRight <= in.ClientWidth && ShaftBarRight <= in.ClientWidth);
    return 0;
}
