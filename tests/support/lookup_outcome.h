#pragma once
// Everything a lookup leaves behind, for comparing two ways of looking up (the
// copy in memory and the plain scan of the file): the found values, both record
// buffers, whether a data file stayed open, and the error raised.
#include <cstdint>
#include <string>

#include "engine/calc_state.h"
#include "engine/record_file.h"
#include "engine/records.h"

struct LookupOutcome {
    std::int32_t upper, lower, tolerance;
    std::uint8_t valueFound;
    ToleranceRecordBytes toleranceBuffer;
    GeneralRecordBytes generalBuffer;
    bool open;
    int code;  // 0 when nothing was raised
    std::string text;
    bool operator==(const LookupOutcome&) const = default;
};

template <class Lookup>
LookupOutcome LookupOutcomeOf(Lookup lookup) {
    LookupOutcome o{};
    try {
        lookup();
    } catch (const InOutError& error) {
        o.code = error.ErrorCode();
        o.text = error.what();
    }
    o.upper = State.FoundUpper;
    o.lower = State.FoundLower;
    o.tolerance = State.FoundTolerance;
    o.valueFound = State.ValueFound;
    o.toleranceBuffer = EncodeToleranceRecord(State.ToleranceBuffer);
    o.generalBuffer = EncodeGeneralRecord(State.GeneralBuffer);
    o.open = State.ToleranceFile.IsOpen() || State.GeneralFile.IsOpen();
    return o;
}

inline std::string Describe(const LookupOutcome& o) {
    return std::to_string(o.upper) + " " + std::to_string(o.lower) + " " + std::to_string(o.tolerance) + " found " +
           std::to_string(o.valueFound) + (o.open ? " open" : " closed") + " error " + std::to_string(o.code) + " " +
           o.text;
}
