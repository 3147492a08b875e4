#pragma once
// Numbers of the tables as whole tenths: sizes in tenths of a millimetre,
// deviations and tolerances in tenths of a micrometre. Every value of ISO 286
// and ISO 2768-1 is a whole number of tenths, so integer arithmetic is exact.
#include <cstdint>
#include <optional>
#include <string>

namespace datagen {

using Tenths = std::int64_t;

// Parses "-12", "1.5", "0.8" or "+3"; an empty text gives no value. Anything else
// (letters, two points, "1.25") throws DataError naming the file, line and column.
std::optional<Tenths> ParseTenths(const std::string& text, const std::string& file, std::size_t line,
                                  const std::string& column);

// The same, for a cell that must hold a number.
Tenths ParseRequiredTenths(const std::string& text, const std::string& file, std::size_t line,
                           const std::string& column);

// "12", "-1.5", "0.8": the shortest decimal text of a number of tenths.
std::string TenthsText(Tenths value);

}  // namespace datagen
