#include "engine/wybor_zakresu.h"

#include <array>
#include <cstddef>

namespace {

// Upper bounds (inclusive) of the ISO 286 nominal-size ranges 1..41; range k
// holds the sizes over bound k-1 (0 for range 1) up to bound k.
constexpr std::array<double, 41> ToleranceRangeUpperBounds = {
    3,    6,    10,   14,   18,   24,   30,   40,   50,   65,   80,   100,  120,  140,
    160,  180,  200,  225,  250,  280,  315,  355,  400,  450,  500,  560,  630,  710,
    800,  900,  1000, 1120, 1250, 1400, 1600, 1800, 2000, 2240, 2500, 2800, 3150};

// Upper bounds (inclusive) of the ISO 2768-1 ranges 1..8; range 1 starts at 0.5
// inclusive, every other range over the previous bound.
constexpr std::array<double, 8> GeneralRangeUpperBounds = {3, 6, 30, 120, 400, 1000, 2000, 4000};
constexpr double GeneralRangeLowerBound = 0.5;

}  // namespace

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
    return std::nullopt;
}
