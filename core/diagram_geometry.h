#pragma once
// What the tolerance-zone diagram draws, as a pure function of the calculation
// values and the window's measures. The window only paints what this returns.
#include <cstdint>
#include <optional>

// Rounds to the nearest integer, a half to the even neighbour, whatever the
// floating-point rounding mode is. No value for NaN, infinities and results
// outside the signed 32-bit range.
std::optional<std::int32_t> RoundHalfEvenToInt32(double value);

// What the computations so far leave for the diagram: whether the last lookup
// found a value, which sides' zones belong to the shown result, and the four
// deviations in millimetres, which set the scale also for a side not drawn.
// The compute command updates them as it goes, the window keeps them.
struct DiagramFigures {
    bool ValueFound = false;
    bool HoleValid = false;
    bool ShaftValid = false;
    double HoleUpper = 0.0;
    double HoleLower = 0.0;
    double ShaftUpper = 0.0;
    double ShaftLower = 0.0;
    bool operator==(const DiagramFigures&) const = default;
};

struct DiagramInputs {
    std::int32_t DiagramTop = 0;
    std::int32_t ZeroLineY = 0;
    std::int32_t ClientWidth = 0;
    std::int32_t ClientHeight = 0;
    std::int32_t OuterWidth = 0;  // the zero line runs to here; the client area clips it
    DiagramFigures Figures;
};

struct PixelPoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;
};

// Left and top edges belong to the rectangle, right and bottom ones do not.
struct PixelRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
};

struct BarGeometry {
    bool Drawn = false;       // the bar and its two texts are drawn
    PixelRect Rect;           // Top = yU (upper deviation), Bottom = yL (lower deviation)
    PixelPoint UpperText;     // top-left corner of the upper deviation's text
    PixelPoint LowerText;     // top-left corner of the lower deviation's text
};

struct DiagramGeometry {
    PixelRect Background;
    PixelPoint ZeroLineFrom;
    PixelPoint ZeroLineTo;
    PixelPoint Caption;       // top-left corner of "wym. nomin. = ..."
    // Pixels per millimetre, whole, chosen so that the largest deviation lies at
    // most the room (ZeroLineY - DiagramTop - DiagramHeadroom) from the zero line;
    // no value when no zone is drawn at all (stale result, all deviations zero, a
    // value that is not a finite number, or a scale beyond the 32-bit range).
    std::optional<std::int32_t> Scale;
    BarGeometry Hole;
    BarGeometry Shaft;
};

inline constexpr std::int32_t HoleBarLeft = 32;
inline constexpr std::int32_t HoleBarRight = 64;
inline constexpr std::int32_t ShaftBarLeft = 96;
inline constexpr std::int32_t ShaftBarRight = 128;
// Room above the tallest bar for its upper text.
inline constexpr std::int32_t DiagramHeadroom = 16;
inline constexpr std::int32_t UpperTextRise = 16;
inline constexpr std::int32_t LowerTextDrop = 2;
inline constexpr std::int32_t CaptionFromRight = 112;
inline constexpr std::int32_t CaptionRise = 16;

DiagramGeometry ComputeDiagramGeometry(const DiagramInputs& in);

// The inputs with the figures' flags and deviations.
DiagramInputs WithFigures(DiagramInputs In, const DiagramFigures& Figures);
