#pragma once
// What an earlier lookup left in State, for the lookup tests and fuzzers:
// figures no lookup of a fixture produces, so that a lookup that fails or
// finds nothing can be seen to leave them as they were. No test framework, so
// that the fuzz targets share it.
#include <cstdint>
#include <string>

#include "engine/calc_state.h"

struct EarlierLookup {
    static constexpr std::int32_t Upper = 111;
    static constexpr std::int32_t Lower = -222;
    static constexpr std::int32_t Tolerance = 333;
    static constexpr std::uint8_t ValueFound = 7;

    static void Set() {
        State.FoundUpper = Upper;
        State.FoundLower = Lower;
        State.FoundTolerance = Tolerance;
        State.ValueFound = ValueFound;
    }
    // The two deviations are as the earlier lookup left them.
    static bool DeviationsKept() { return State.FoundUpper == Upper && State.FoundLower == Lower; }
    // Everything a lookup writes is as the earlier lookup left it.
    static bool AllKept() {
        return DeviationsKept() && State.FoundTolerance == Tolerance && State.ValueFound == ValueFound;
    }
    // What State holds, for a failure message.
    static std::string Found() {
        return "FoundUpper " + std::to_string(State.FoundUpper) + ", FoundLower " + std::to_string(State.FoundLower) +
               ", FoundTolerance " + std::to_string(State.FoundTolerance) + ", ValueFound " +
               std::to_string(State.ValueFound);
    }
};
