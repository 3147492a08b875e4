/*
 * Weighs linear channel values, looked up by 8-bit level, into luminances and compares two.
 */
#include "core/colour_contrast.h"

#include <algorithm>

#include "core/linear_channel.h"

double RelativeLuminance(Rgb8 colour) {
    return 0.2126 * kLinearChannel[colour.Red] + 0.7152 * kLinearChannel[colour.Green] +
           0.0722 * kLinearChannel[colour.Blue];
}

double ContrastRatio(Rgb8 first, Rgb8 second) {
    const double a = RelativeLuminance(first);
    const double b = RelativeLuminance(second);
    // The 0.05 keeps the divisor above zero: 1.05 / 0.05 = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}
