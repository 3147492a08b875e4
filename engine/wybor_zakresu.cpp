#include "engine/wybor_zakresu.h"

#include <cstddef>

namespace {

// The bounds are whole millimetres (and 0.5), held exactly as decimals.
ExactDecimal Whole(double bound) { return DecimalFromDouble(bound); }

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

std::uint8_t SizeRange(const ExactDecimal& Size) {
    ExactDecimal lower;  // zero
    for (std::size_t i = 0; i < ToleranceRangeUpperBounds.size(); ++i) {
        const ExactDecimal upper = Whole(ToleranceRangeUpperBounds[i]);
        if (Compare(lower, Size) < 0 && Compare(Size, upper) <= 0) return static_cast<std::uint8_t>(i + 1);
        lower = upper;
    }
    return 0;
}

bool IsSizeInRange(const ExactDecimal& Size) { return SizeRange(Size) != 0; }

std::optional<std::uint8_t> GeneralSizeRange(const ExactDecimal& Size) {
    if (Compare(DecimalFromDouble(GeneralRangeLowerBound), Size) <= 0 && Compare(Size, Whole(GeneralRangeUpperBounds[0])) <= 0)
        return 1;
    for (std::size_t i = 1; i < GeneralRangeUpperBounds.size(); ++i) {
        if (Compare(Whole(GeneralRangeUpperBounds[i - 1]), Size) < 0 && Compare(Size, Whole(GeneralRangeUpperBounds[i])) <= 0)
            return static_cast<std::uint8_t>(i + 1);
    }
    return std::nullopt;
}

std::optional<std::uint8_t> GeneralSizeRangeOf(std::string_view NumberText, double Size) {
    return GeneralSizeRange(ExactSizeOf(NumberText, Size));
}

std::uint8_t SizeRangeOf(std::string_view NumberText, double Size) { return SizeRange(ExactSizeOf(NumberText, Size)); }

bool IsSizeInRangeOf(std::string_view NumberText, double Size) {
    // A size too small for a double reads as 0 and is refused as 0 is: every
    // figure would be computed from that 0.
    return Size > 0.0 && IsSizeInRange(ExactSizeOf(NumberText, Size));
}

bool IsAtLeastGeneralLowerBoundOf(std::string_view NumberText, double Size) {
    return Compare(ExactSizeOf(NumberText, Size), DecimalFromDouble(GeneralRangeLowerBound)) >= 0;
}
