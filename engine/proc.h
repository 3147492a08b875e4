#pragma once
// Lookups in the two data files and the conversion of what they found into limits.
// All but IsSizeInRange work on the global State: they read its files and
// write its fields.
#include <cstdint>
#include <string_view>

// True exactly when 0 < Size <= 3150.
bool IsSizeInRange(double Size);

// Finds in "pasmir.dan" the first record of the field (side, letter, grade) in
// the range of Size; sets ValueFound, FoundUpper, FoundLower, FoundTolerance.
// Reads the file's copy in memory (RecordFile::OpenSnapshot).
void FindDeviations(std::uint8_t Hole, std::string_view Letter, std::uint8_t Grade, double Size);

// Finds in "t_ogolne.dan" the class in the range of Size; sets ValueFound,
// FoundUpper (the deviation) and FoundLower (its negative). Reads the file's
// copy in memory.
void FindGeneralTolerance(std::string_view ClassLetter, double Size);

// The same two lookups as a plain scan of the file on disk from its first
// record, one buffer-full at a time: the figures, the errors and the state left
// by the lookups above are checked against these.
void ScanDeviations(std::uint8_t Hole, std::string_view Letter, std::uint8_t Grade, double Size);
void ScanGeneralTolerance(std::string_view ClassLetter, double Size);

// File units to millimetres for one side (Hole 1 hole, 0 shaft).
void ComputeLimits(std::uint8_t Hole, std::uint8_t Grade);
// The symmetric general tolerance to millimetres, on both sides.
void ComputeGeneralLimits();
