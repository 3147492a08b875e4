#pragma once
// The two record layouts of the data files, as they lie on disk (little-endian,
// no padding). Records are decoded byte by byte, never by casting the buffer.
#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr std::size_t ToleranceRecordSize = 16;
inline constexpr std::size_t GeneralRecordSize = 12;

// "pasmir.dan": the standard gives no value for this field and range.
inline constexpr std::int32_t NoValue = 100000;
// "t_ogolne.dan": ISO 2768-1 gives no value for this class and range.
inline constexpr std::int32_t NoGeneralValue = 10000;

// The largest magnitude of a deviation in "pasmir.dan", in file units: 100 mm in
// micrometres, 10 mm in tenths of a micrometre, far beyond any value of ISO 286.
// The mark NoValue is the upper end of this interval.
inline constexpr std::int32_t DeviationLimit = 100000;

// Grades 1 to 4 are held in tenths of a micrometre, the others in micrometres:
// the tenths of a micrometre one file unit of a field of that grade stands for.
inline constexpr std::int64_t TenthsPerFileUnit(int Grade) { return Grade <= 4 ? 1 : 10; }

struct ToleranceRecord {
    std::uint8_t Hole = 0;          // offset 0: 1 hole, 0 shaft
    std::uint8_t Grade = 0;         // offset 1
    std::uint8_t LetterLength = 0;  // offset 2: length byte of the letter string
    std::array<char, 2> Letter{};   // offsets 3-4
    std::uint8_t RangeIndex = 0;    // offset 5
    std::array<std::uint8_t, 2> Reserved{};  // offsets 6-7
    std::int32_t Upper = 0;         // offset 8
    std::int32_t Lower = 0;         // offset 12
};

struct GeneralRecord {
    std::uint8_t ClassLetterLength = 0;  // offset 0
    char ClassLetter = 0;                // offset 1
    std::uint8_t RangeIndex = 0;         // offset 2
    std::uint8_t Reserved = 0;           // offset 3
    std::int32_t Deviation = 0;          // offset 4
    std::array<std::uint8_t, 4> Reserved2{};  // offsets 8-11
};

using ToleranceRecordBytes = std::array<std::uint8_t, ToleranceRecordSize>;
using GeneralRecordBytes = std::array<std::uint8_t, GeneralRecordSize>;

// Whether the values of a record are ones a sound data file can hold; a lookup
// checks the record it matched before it uses them. A tolerance record holds
// two deviations within +-DeviationLimit, the upper one not below the lower one
// unless either is the mark; a general record holds 0 to NoGeneralValue.
bool IsSoundToleranceRecord(const ToleranceRecord& record);
bool IsSoundGeneralRecord(const GeneralRecord& record);

ToleranceRecord DecodeToleranceRecord(const ToleranceRecordBytes& bytes);
ToleranceRecordBytes EncodeToleranceRecord(const ToleranceRecord& record);
GeneralRecord DecodeGeneralRecord(const GeneralRecordBytes& bytes);
GeneralRecordBytes EncodeGeneralRecord(const GeneralRecord& record);
