#pragma once
// What an earlier lookup left in State, for the lookup tests: figures no
// lookup of a fixture produces, so that a lookup that fails or finds nothing
// can be seen to leave them as they were.
#include <gtest/gtest.h>

#include <cstdint>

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
    static void ExpectDeviationsKept() {
        EXPECT_EQ(State.FoundUpper, Upper);
        EXPECT_EQ(State.FoundLower, Lower);
    }
    // Everything a lookup writes is as the earlier lookup left it.
    static void ExpectAllKept() {
        ExpectDeviationsKept();
        EXPECT_EQ(State.FoundTolerance, Tolerance);
        EXPECT_EQ(State.ValueFound, ValueFound);
    }
};
