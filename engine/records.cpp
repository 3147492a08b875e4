/*
 * Turns the fixed-size records into structs and back, one byte at a time, and judges whether the
 * numbers in a struct are plausible. Decoding takes any bytes and keeps them all, the reserved
 * ones included, so encoding a decoded record gives the same bytes again. The soundness checks are
 * not part of decoding; a caller runs them before using the deviations.
 */
#include "engine/records.h"

namespace {

// The bytes are widened to unsigned before shifting, because a promoted int would be shifted into
// its sign bit. F6 FF FF FF gives 0xFFFFFFF6, which is -10.
std::int32_t ReadInt32(const std::uint8_t* p) {
    std::uint32_t value = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                          (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    return static_cast<std::int32_t>(value);
}

void WriteInt32(std::uint8_t* p, std::int32_t signedValue) {
    auto value = static_cast<std::uint32_t>(signedValue);
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Compares with both ends instead of taking an absolute value, which would overflow for the
// smallest 32-bit number.
bool IsDeviationInLimits(std::int32_t deviation) { return -DeviationLimit <= deviation && deviation <= DeviationLimit; }

}  // namespace

bool IsSoundToleranceRecord(const ToleranceRecord& r) {
    // The limits come first, so a mark in one field does not excuse a number beyond them in the
    // other.
    if (!IsDeviationInLimits(r.Upper) || !IsDeviationInLimits(r.Lower)) return false;
    // A record with the mark is a record without a value, whatever the other number.
    if (r.Upper == NoValue || r.Lower == NoValue) return true;
    return r.Upper >= r.Lower;
}

bool IsSoundGeneralRecord(const GeneralRecord& r) { return 0 <= r.Deviation && r.Deviation <= NoGeneralValue; }

ToleranceRecord DecodeToleranceRecord(const ToleranceRecordBytes& b) {
    ToleranceRecord r;
    r.Hole = b[0];
    r.Grade = b[1];
    r.LetterLength = b[2];
    r.Letter = {static_cast<char>(b[3]), static_cast<char>(b[4])};
    r.RangeIndex = b[5];
    r.Reserved = {b[6], b[7]};
    r.Upper = ReadInt32(&b[8]);
    r.Lower = ReadInt32(&b[12]);
    return r;
}

ToleranceRecordBytes EncodeToleranceRecord(const ToleranceRecord& r) {
    ToleranceRecordBytes b{};
    b[0] = r.Hole;
    b[1] = r.Grade;
    b[2] = r.LetterLength;
    b[3] = static_cast<std::uint8_t>(r.Letter[0]);
    b[4] = static_cast<std::uint8_t>(r.Letter[1]);
    b[5] = r.RangeIndex;
    b[6] = r.Reserved[0];
    b[7] = r.Reserved[1];
    WriteInt32(&b[8], r.Upper);
    WriteInt32(&b[12], r.Lower);
    return b;
}

GeneralRecord DecodeGeneralRecord(const GeneralRecordBytes& b) {
    GeneralRecord r;
    r.ClassLetterLength = b[0];
    r.ClassLetter = static_cast<char>(b[1]);
    r.RangeIndex = b[2];
    r.Reserved = b[3];
    r.Deviation = ReadInt32(&b[4]);
    r.Reserved2 = {b[8], b[9], b[10], b[11]};
    return r;
}

GeneralRecordBytes EncodeGeneralRecord(const GeneralRecord& r) {
    GeneralRecordBytes b{};
    b[0] = r.ClassLetterLength;
    b[1] = static_cast<std::uint8_t>(r.ClassLetter);
    b[2] = r.RangeIndex;
    b[3] = r.Reserved;
    WriteInt32(&b[4], r.Deviation);
    for (int i = 0; i < 4; ++i) b[8 + i] = r.Reserved2[i];
    return b;
}
