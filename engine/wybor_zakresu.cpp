/*
 * Finds the 1-based index of the range holding a size by walking a table of ascending upper
 * bounds.
 */
#include "engine/wybor_zakresu.h"

#include <cstddef>

// A size on a bound belongs to the range below it: 10 gives 3, 10.5 gives 4.
std::uint8_t SizeRange(double Size) {
    double lower = 0.0;
    for (std::size_t i = 0; i < ToleranceRangeUpperBounds.size(); ++i) {
        const double upper = ToleranceRangeUpperBounds[i];
        if (lower < Size && Size <= upper) return static_cast<std::uint8_t>(i + 1);
        lower = upper;
    }
    // Never reached within 0 < Size <= 3150; 0 is the index of no record.
    return 0;
}

std::optional<std::uint8_t> GeneralSizeRange(double Size) {
    if (GeneralRangeLowerBound <= Size && Size <= GeneralRangeUpperBounds[0]) return 1;
    for (std::size_t i = 1; i < GeneralRangeUpperBounds.size(); ++i) {
        if (GeneralRangeUpperBounds[i - 1] < Size && Size <= GeneralRangeUpperBounds[i])
            return static_cast<std::uint8_t>(i + 1);
    }
    // Reached below 0.5, above 4000 and for NaN.
    return std::nullopt;
}
