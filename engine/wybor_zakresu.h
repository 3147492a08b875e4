#pragma once
#include <cstdint>
#include <optional>

// Index 1..41 of the ISO 286 size range that holds Size (0 < Size <= 3150).
std::uint8_t SizeRange(double Size);
// Index 1..8 of the ISO 2768-1 range (0.5 <= Size <= 4000), or no range.
std::optional<std::uint8_t> GeneralSizeRange(double Size);
