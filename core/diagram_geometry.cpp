#include "core/diagram_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

constexpr std::int64_t Int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t Int32Max = std::numeric_limits<std::int32_t>::max();

// Window measures are small in practice; a corrupt state must not wrap around.
std::int32_t Saturate(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp(value, Int32Min, Int32Max));
}

std::optional<std::int32_t> Narrow(std::int64_t value) {
    if (value < Int32Min || value > Int32Max) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

BarGeometry ComputeBar(bool valid, std::int32_t left, std::int32_t right, double upper,
                       double lower, std::int32_t zeroLineY, std::int32_t scale) {
    BarGeometry bar;
    if (!valid) return bar;
    const auto top = RoundHalfEvenToInt32(zeroLineY - static_cast<double>(scale) * upper);
    const auto bottom = RoundHalfEvenToInt32(zeroLineY - static_cast<double>(scale) * lower);
    if (!top || !bottom) return bar;
    const auto upperTextY = Narrow(std::int64_t{*top} - UpperTextRise);
    const auto lowerTextY = Narrow(std::int64_t{*bottom} + LowerTextDrop);
    if (!upperTextY || !lowerTextY) return bar;
    bar.Drawn = true;
    bar.Rect = {left, *top, right, *bottom};
    bar.UpperText = {left, *upperTextY};
    bar.LowerText = {left, *lowerTextY};
    return bar;
}

// How far from the zero line the bar edge of a deviation of +-magnitude lands,
// in whole pixels as drawn; no value when the edge lies beyond 32 bits.
std::optional<std::int64_t> PixelsFromZeroLine(double magnitude, std::int32_t zeroLineY, std::int32_t scale) {
    std::int64_t farthest = 0;
    for (double deviation : {magnitude, -magnitude}) {
        const auto edge = RoundHalfEvenToInt32(zeroLineY - static_cast<double>(scale) * deviation);
        if (!edge) return std::nullopt;
        farthest = std::max(farthest, std::abs(std::int64_t{*edge} - zeroLineY));
    }
    return farthest;
}

// The whole pixels per millimetre that put the largest deviation at most `room`
// pixels from the zero line: the nearest whole number, unless that puts it past
// the room (coarse grades at large sizes, by up to 12 px), where the scale is
// rounded down instead. A deviation too large for one pixel per millimetre gets
// the scale 0.
std::optional<std::int32_t> ScaleFor(double room, double largest, std::int32_t zeroLineY) {
    const auto nearest = RoundHalfEvenToInt32(room / largest);
    if (!nearest) return std::nullopt;
    const auto reach = PixelsFromZeroLine(largest, zeroLineY, *nearest);
    if (reach && *reach <= room) return nearest;
    const auto down = RoundHalfEvenToInt32(std::floor(room / largest));
    if (!down) return std::nullopt;
    return std::max(*down, std::int32_t{0});
}

}  // namespace

// Done by hand rather than with std::nearbyint so that the result does not depend
// on the floating-point environment some library may have changed.
std::optional<std::int32_t> RoundHalfEvenToInt32(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    // Rounding half to even is symmetric, and for a non-negative magnitude the
    // fraction magnitude - floor(magnitude) is exact.
    const double magnitude = std::fabs(value);
    const double whole = std::floor(magnitude);
    const double fraction = magnitude - whole;
    double rounded = whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) rounded = whole + 1.0;
    if (value < 0) rounded = -rounded;
    if (rounded < static_cast<double>(Int32Min) || rounded > static_cast<double>(Int32Max))
        return std::nullopt;
    return static_cast<std::int32_t>(rounded);
}

DiagramGeometry ComputeDiagramGeometry(const DiagramInputs& in) {
    DiagramGeometry g;
    g.Background = {0, in.DiagramTop, in.ClientWidth, in.ClientHeight};
    g.ZeroLineFrom = {0, in.ZeroLineY};
    g.ZeroLineTo = {in.OuterWidth, in.ZeroLineY};
    g.Caption = {Saturate(std::int64_t{in.ClientWidth} - CaptionFromRight),
                 Saturate(std::int64_t{in.ZeroLineY} - CaptionRise)};
    if (!in.Figures.ValueFound) return g;

    const double deviations[] = {in.Figures.HoleUpper, in.Figures.HoleLower, in.Figures.ShaftUpper, in.Figures.ShaftLower};
    double largest = 0.0;
    for (double d : deviations) {
        if (!std::isfinite(d)) return g;  // nothing sensible to scale
        largest = std::max(largest, std::fabs(d));
    }
    // All four zero: there is no zone to show and no scale to compute.
    if (largest == 0.0) return g;

    // Every operand is a 32-bit integer, so the sum is exact in double.
    const double room = static_cast<double>(in.ZeroLineY) - in.DiagramTop - DiagramHeadroom;
    const auto scale = ScaleFor(room, largest, in.ZeroLineY);
    // A scale beyond 32 bits would need deviations far below any in the data
    // files; such zones are not drawn rather than drawn to a clamped scale.
    if (!scale) return g;
    g.Scale = scale;
    g.Hole = ComputeBar(in.Figures.HoleValid, HoleBarLeft, HoleBarRight, in.Figures.HoleUpper, in.Figures.HoleLower,
                        in.ZeroLineY, *scale);
    g.Shaft = ComputeBar(in.Figures.ShaftValid, ShaftBarLeft, ShaftBarRight, in.Figures.ShaftUpper, in.Figures.ShaftLower,
                         in.ZeroLineY, *scale);
    return g;
}

DiagramInputs WithFigures(DiagramInputs In, const DiagramFigures& Figures) {
    In.Figures = Figures;
    return In;
}
