#pragma once
// The exact figures of a tolerance chain. Lengths and factors are whole
// multiples of 10^-12 (the data files' tenths of a micrometre, typed sizes and
// factors all fit); a product of two is a whole multiple of 10^-24, and a
// chain's sums of products stay exact in 128-bit integers within these bounds:
// lengths and deviations up to 10^6 mm, factors up to 1000 in magnitude,
// 10 000 rows (10^4 * 4*10^18 * 10^15 < 2^127).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/exact_decimal.h"

inline constexpr int ChainDecimals = 12;
inline constexpr std::int64_t ChainUnitsPerMillimetre = 1'000'000'000'000LL;
inline constexpr std::int64_t ChainUnitsPerTenth = 100'000'000LL;  // one tenth of a micrometre
inline constexpr std::int64_t ChainLargestLength = 1'000'000;
inline constexpr std::int64_t ChainLargestSensitivity = 1'000;
inline constexpr std::size_t ChainLargestRowCount = 10'000;

using ChainWide = __int128;

// Value * 10^Exponent as an exact decimal.
ExactDecimal DecimalOfUnits(ChainWide Value, int Exponent);
// The same into Decimal, whose digits' storage it reuses.
void AssignDecimalOfUnits(ExactDecimal& Decimal, ChainWide Value, int Exponent);

// Units of 10^-12 as the shortest text with a point ("0.05", "-1", "0").
std::string UnitsText(std::int64_t Units);

// Why a number text is no chain figure.
enum class UnitsFault { None, NotANumber, TooManyDecimals, TooLarge };

// A number text in units of 10^-12: an optional sign ('+' too), digits with a
// decimal point or comma, an optional exponent; at most 12 decimal places and
// at most Largest in magnitude.
struct UnitsReading {
    std::int64_t Units = 0;
    UnitsFault Fault = UnitsFault::None;
};
UnitsReading UnitsOfText(std::string_view Text, std::int64_t Largest);
// The same for an exact decimal.
UnitsReading UnitsOfDecimal(const ExactDecimal& Value, std::int64_t Largest);
