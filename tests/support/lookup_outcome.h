#pragma once
// Everything a lookup gives, for comparing two ways of looking up (the copy in
// memory and the plain scan of the file): the found values, the last record of
// each file it read, whether a data file stayed open, and the error raised.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/calc_state.h"
#include "engine/proc.h"
#include "engine/record_file.h"
#include "engine/records.h"

struct LookupOutcome {
    std::optional<FoundDeviations> found;
    ToleranceRecordBytes toleranceBuffer;
    GeneralRecordBytes generalBuffer;
    bool open;
    int code;  // 0 when nothing was raised
    std::string text;
    bool operator==(const LookupOutcome&) const = default;
};

using DeviationLookup = std::optional<FoundDeviations> (*)(RecordFile&, std::uint8_t, std::string_view, std::uint8_t,
                                                           double, ToleranceRecord*, std::string_view);
using GeneralLookup = std::optional<FoundDeviations> (*)(RecordFile&, std::string_view, double, GeneralRecord*,
                                                         std::string_view);

// A lookup of State's files, for LookupOutcomeOf: FindDeviations or
// ScanDeviations of a field, FindGeneralTolerance or ScanGeneralTolerance of a class.
inline auto Lookup(DeviationLookup lookup, std::uint8_t hole, std::string letter, std::uint8_t grade, double size) {
    return [=](ToleranceRecord* read, GeneralRecord*) {
        return lookup(State.ToleranceFile, hole, letter, grade, size, read, {});
    };
}
inline auto Lookup(GeneralLookup lookup, std::string classLetter, double size) {
    return [=](ToleranceRecord*, GeneralRecord* read) {
        return lookup(State.GeneralFile, classLetter, size, read, {});
    };
}

template <class Call>
LookupOutcome LookupOutcomeOf(Call lookup) {
    LookupOutcome o{};
    ToleranceRecord tolerance{};
    GeneralRecord general{};
    try {
        o.found = lookup(&tolerance, &general);
    } catch (const InOutError& error) {
        o.code = error.ErrorCode();
        o.text = error.what();
    }
    o.toleranceBuffer = EncodeToleranceRecord(tolerance);
    o.generalBuffer = EncodeGeneralRecord(general);
    o.open = State.ToleranceFile.IsOpen() || State.GeneralFile.IsOpen();
    return o;
}

inline std::string Describe(const LookupOutcome& o) {
    const std::string found = o.found ? std::to_string(o.found->Upper) + " " + std::to_string(o.found->Lower) + " " +
                                            std::to_string(o.found->Tolerance)
                                      : std::string("no value");
    return found + (o.open ? " open" : " closed") + " error " + std::to_string(o.code) + " " + o.text;
}
