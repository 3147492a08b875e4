#pragma once
// Lookups in the two data files and the conversion of what they found into limits.
// All of them work on the global State.
#include <cstdint>
#include <string_view>

// True exactly when 0 < Size <= 3150.
bool IsSizeInRange(double Size);

// Scans "pasmir.dan" from its first record for the field (side, letter, grade)
// in the range of Size; sets ValueFound, FoundUpper, FoundLower, FoundTolerance.
void FindDeviations(std::uint8_t Hole, std::string_view Letter, std::uint8_t Grade, double Size);

// Scans "t_ogolne.dan" for the class in the range of Size; sets ValueFound,
// FoundUpper (the deviation) and FoundLower (its negative).
void FindGeneralTolerance(std::string_view ClassLetter, double Size);

// File units to millimetres for one side (Hole 1 hole, 0 shaft).
void ComputeLimits(std::uint8_t Hole, std::uint8_t Grade);
// The symmetric general tolerance to millimetres, on both sides.
void ComputeGeneralLimits();
