#pragma once
// Lookups in the two data files and the conversion of what they found into
// limits. Each lookup reads the file it is given and returns what it found; no
// figure is left behind for a later call to read.
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/record_file.h"
#include "engine/records.h"
#include "engine/side_tenths.h"

// True exactly when 0 < Size <= 3150.
bool IsSizeInRange(double Size);

// The deviations a lookup found, in file units (micrometres, or tenths of a
// micrometre for grades 1 to 4; micrometres in the general-tolerance file).
// Tolerance is Upper - Lower. HalfTenths: js and JS, the half file unit of
// +-ITn/2 the file cannot hold, in tenths of a micrometre (engine/record_value.h).
struct FoundDeviations {
    std::int32_t Upper = 0;
    std::int32_t Lower = 0;
    std::int32_t Tolerance = 0;
    std::int32_t HalfTenths = 0;
    bool operator==(const FoundDeviations&) const = default;
};

// Finds in "pasmir.dan" (ToleranceFile) the first record of the field (side,
// letter, grade) in the range of Size: its deviations, or no value where the
// standard gives none. A missing record raises "Read beyond end of file", the
// file left open. Reads the file's copy in memory (RecordFile::OpenSnapshot).
// LastRead, when given, gets every record the lookup reads, so it ends with
// the last one, also when the lookup raises. SizeText, the number text Size
// was read from (DecimalNumberText), places the size exactly (ExactSizeOf):
// a size of many digits just over a range's bound lies over it.
std::optional<FoundDeviations> FindDeviations(RecordFile& ToleranceFile, std::uint8_t Hole, std::string_view Letter,
                                              std::uint8_t Grade, double Size, ToleranceRecord* LastRead = nullptr,
                                              std::string_view SizeText = {});

// Finds in "t_ogolne.dan" (GeneralFile) the class in the range of Size: Upper
// the deviation, Lower its negative; no value where the file has none or no
// record matches. Reads the file's copy in memory.
std::optional<FoundDeviations> FindGeneralTolerance(RecordFile& GeneralFile, std::string_view ClassLetter,
                                                    double Size, GeneralRecord* LastRead = nullptr,
                                                    std::string_view SizeText = {});

// The same two lookups as a plain scan of the file on disk from its first
// record, one buffer-full at a time: the figures, the errors and the records
// read by the lookups above are checked against these.
std::optional<FoundDeviations> ScanDeviations(RecordFile& ToleranceFile, std::uint8_t Hole, std::string_view Letter,
                                              std::uint8_t Grade, double Size, ToleranceRecord* LastRead = nullptr,
                                              std::string_view SizeText = {});
std::optional<FoundDeviations> ScanGeneralTolerance(RecordFile& GeneralFile, std::string_view ClassLetter,
                                                    double Size, GeneralRecord* LastRead = nullptr,
                                                    std::string_view SizeText = {});

// The found deviations of a field of grade Grade in tenths of a micrometre.
SideTenths ComputeLimits(std::uint8_t Grade, const FoundDeviations& Found);
// The symmetric general tolerance in tenths of a micrometre (the same on both sides).
SideTenths ComputeGeneralLimits(const FoundDeviations& Found);

// A tolerance field's figures at Size: FindDeviations, then ComputeLimits.
std::optional<SideTenths> FindField(RecordFile& ToleranceFile, std::uint8_t Hole, std::string_view Letter,
                                    std::uint8_t Grade, double Size, std::string_view SizeText = {});

// A figure in tenths of a micrometre in millimetres (as a double: the diagram's scale).
inline double Millimetres(std::int64_t Tenths) { return static_cast<double>(Tenths) / 10000.0; }
