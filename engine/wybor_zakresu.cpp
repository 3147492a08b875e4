#include "engine/wybor_zakresu.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace {

// The bounds are whole millimetres (and 0.5), held exactly as decimals; made
// once, not at every lookup.
const std::array<ExactDecimal, ToleranceRangeUpperBounds.size()>& ExactToleranceBounds() {
    static const auto bounds = [] {
        std::array<ExactDecimal, ToleranceRangeUpperBounds.size()> exact;
        for (std::size_t i = 0; i < exact.size(); ++i) exact[i] = DecimalFromDouble(ToleranceRangeUpperBounds[i]);
        return exact;
    }();
    return bounds;
}

const std::array<ExactDecimal, GeneralRangeUpperBounds.size()>& ExactGeneralBounds() {
    static const auto bounds = [] {
        std::array<ExactDecimal, GeneralRangeUpperBounds.size()> exact;
        for (std::size_t i = 0; i < exact.size(); ++i) exact[i] = DecimalFromDouble(GeneralRangeUpperBounds[i]);
        return exact;
    }();
    return bounds;
}

const ExactDecimal& ExactGeneralLowerBound() {
    static const ExactDecimal bound = DecimalFromDouble(GeneralRangeLowerBound);
    return bound;
}

}  // namespace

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

std::uint8_t SizeRange(const ExactDecimal& Size) {
    static const ExactDecimal zero;
    if (Compare(Size, zero) <= 0) return 0;
    // The first bound at or above the size closes its range.
    const auto& upper = ExactToleranceBounds();
    const auto at = std::lower_bound(upper.begin(), upper.end(), Size, [](const ExactDecimal& bound, const ExactDecimal& size) {
        return Compare(bound, size) < 0;
    });
    return at == upper.end() ? 0 : static_cast<std::uint8_t>(at - upper.begin() + 1);
}

bool IsSizeInRange(const ExactDecimal& Size) { return SizeRange(Size) != 0; }

std::optional<std::uint8_t> GeneralSizeRange(const ExactDecimal& Size) {
    const auto& upper = ExactGeneralBounds();
    if (Compare(ExactGeneralLowerBound(), Size) <= 0 && Compare(Size, upper[0]) <= 0) return 1;
    for (std::size_t i = 1; i < upper.size(); ++i) {
        if (Compare(upper[i - 1], Size) < 0 && Compare(Size, upper[i]) <= 0) return static_cast<std::uint8_t>(i + 1);
    }
    return std::nullopt;
}

// Every bound is a double exactly and a typed size's double is the one nearest
// to it, so a size and its double can lie on two sides of a bound only where
// the double is that bound itself: only there is the exact decimal read.

std::optional<std::uint8_t> GeneralSizeRangeOf(std::string_view NumberText, double Size) {
    const std::optional<std::uint8_t> range = GeneralSizeRange(Size);
    const bool onBound = Size == GeneralRangeLowerBound || (range && Size == GeneralRangeUpperBounds[*range - 1]);
    return onBound ? GeneralSizeRange(ExactSizeOf(NumberText, Size)) : range;
}

std::uint8_t SizeRangeOf(std::string_view NumberText, double Size) {
    const std::uint8_t range = SizeRange(Size);
    if (range == 0 || Size != ToleranceRangeUpperBounds[range - 1]) return range;
    return SizeRange(ExactSizeOf(NumberText, Size));
}

bool IsSizeInRangeOf(std::string_view NumberText, double Size) {
    // A size too small for a double reads as 0 and is refused as 0 is: every
    // figure would be computed from that 0.
    return Size > 0.0 && SizeRangeOf(NumberText, Size) != 0;
}

bool IsAtLeastGeneralLowerBoundOf(std::string_view NumberText, double Size) {
    if (Size != GeneralRangeLowerBound) return Size > GeneralRangeLowerBound;
    return Compare(ExactSizeOf(NumberText, Size), ExactGeneralLowerBound()) >= 0;
}
