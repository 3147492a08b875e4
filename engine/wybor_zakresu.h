#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/exact_decimal.h"

// Upper bounds (inclusive) of the ISO 286 nominal-size ranges 1..41; range k
// holds the sizes over bound k-1 (0 for range 1) up to bound k.
inline constexpr std::array<double, 41> ToleranceRangeUpperBounds = {
    3,    6,    10,   14,   18,   24,   30,   40,   50,   65,   80,   100,  120,  140,
    160,  180,  200,  225,  250,  280,  315,  355,  400,  450,  500,  560,  630,  710,
    800,  900,  1000, 1120, 1250, 1400, 1600, 1800, 2000, 2240, 2500, 2800, 3150};

// Upper bounds (inclusive) of the ISO 2768-1 ranges 1..8; range 1 starts at 0.5
// inclusive, every other range over the previous bound.
inline constexpr std::array<double, 8> GeneralRangeUpperBounds = {3, 6, 30, 120, 400, 1000, 2000, 4000};
inline constexpr double GeneralRangeLowerBound = 0.5;

// Index 1..41 of the ISO 286 size range that holds Size (0 < Size <= 3150).
std::uint8_t SizeRange(double Size);
// Index 1..8 of the ISO 2768-1 range (0.5 <= Size <= 4000), or no range.
std::optional<std::uint8_t> GeneralSizeRange(double Size);

// The same for a size held exactly: a size of many digits just over a bound
// ("50.0000000000000001") lies over it, though its nearest double is the bound.
// SizeRange gives 0, the range of no record, outside 0 < Size <= 3150.
std::uint8_t SizeRange(const ExactDecimal& Size);
bool IsSizeInRange(const ExactDecimal& Size);
std::optional<std::uint8_t> GeneralSizeRange(const ExactDecimal& Size);

// The range of a typed size: by its exact decimal, NumberText, when that is the
// text Size was read from (ExactSizeOf), by Size otherwise.
std::uint8_t SizeRangeOf(std::string_view NumberText, double Size);
std::optional<std::uint8_t> GeneralSizeRangeOf(std::string_view NumberText, double Size);
// Whether the typed size is at least 0,5 mm, where general tolerances begin,
// decided the same way.
bool IsAtLeastGeneralLowerBoundOf(std::string_view NumberText, double Size);
// Whether the typed size lies in 0 < size <= 3150, decided the same way; a
// size whose double is 0 (too small for one) is refused as 0 is.
bool IsSizeInRangeOf(std::string_view NumberText, double Size);
