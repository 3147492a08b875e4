#pragma once
// How well two colours stand apart, as the contrast ratio of their relative
// luminances (1:1 for equal colours, 21:1 for black on white), so that the
// window can tell where a colour of its own would vanish on the user's theme.
#include <cstdint>

struct Rgb8 {
    std::uint8_t Red = 0;
    std::uint8_t Green = 0;
    std::uint8_t Blue = 0;
};

// The relative luminance of an sRGB colour, 0 (black) to 1 (white).
double RelativeLuminance(Rgb8 colour);

// (lighter + 0.05) / (darker + 0.05), 1 to 21, whichever order the colours come in.
double ContrastRatio(Rgb8 first, Rgb8 second);

// Below this ratio a shape (a bar, an indicator's frame) hardly stands out from
// what lies around it.
inline constexpr double kShapeContrast = 3.0;
