// File units to millimetres: the divisor by grade, one side written at a time,
// and the symmetric general tolerance on both sides.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/calc_state.h"
#include "engine/proc.h"
#include "engine/records.h"
#include "core/number_format.h"

namespace {

// Checks how the integer deviations in State become deviations and limit sizes in millimetres. A
// test plants the Found values and usually a nominal size, calls ComputeLimits or
// ComputeGeneralLimits, and reads the results back as Side snapshots. Only the side flag and the
// grade travel as arguments; the rest goes through the global State, which is therefore reset
// around the tests. The last test combines both sides into fits and checks the length of their
// text.
struct Side {
    double upper, lower, tolerance, max, min;
};

// Aggregate initialisation goes by position, so the order here and in ShaftSide has to follow the
// members of Side; a swap would compare the wrong values.
Side HoleSide() { return {State.HoleUpper, State.HoleLower, State.HoleTolerance, State.HoleMax, State.HoleMin}; }
Side ShaftSide() {
    return {State.ShaftUpper, State.ShaftLower, State.ShaftTolerance, State.ShaftMax, State.ShaftMin};
}

// Equality is exact, without a rounding allowance: an expected 0.021 passes only if the
// computation arrives at the same double as the literal.
void ExpectSide(const Side& actual, const Side& expected) {
    EXPECT_EQ(actual.upper, expected.upper);
    EXPECT_EQ(actual.lower, expected.lower);
    EXPECT_EQ(actual.tolerance, expected.tolerance);
    EXPECT_EQ(actual.max, expected.max);
    EXPECT_EQ(actual.min, expected.min);
}

// Values that no computation below produces, to see what was left alone.
const Side Untouched{-7.5, -8.5, -9.5, -10.5, -11.5};

void SetSides(const Side& hole, const Side& shaft) {
    State.HoleUpper = hole.upper;
    State.HoleLower = hole.lower;
    State.HoleTolerance = hole.tolerance;
    State.HoleMax = hole.max;
    State.HoleMin = hole.min;
    State.ShaftUpper = shaft.upper;
    State.ShaftLower = shaft.lower;
    State.ShaftTolerance = shaft.tolerance;
    State.ShaftMax = shaft.max;
    State.ShaftMin = shaft.min;
}

struct LimitsCase {
    const char* name;
    std::uint8_t hole;
    std::uint8_t grade;
    std::int32_t upper, lower, tolerance;
    double nominal;
    Side expected;  // of the side asked for
};

class ComputeLimitsTable : public ::testing::TestWithParam<LimitsCase> {
protected:
    void SetUp() override { ResetCalcState(); }
    void TearDown() override { ResetCalcState(); }
};

TEST_P(ComputeLimitsTable, WritesOnlyTheSideAskedFor) {
    const LimitsCase& c = GetParam();
    // Both sides start from the sentinel, so a write to the side not asked for shows up even when
    // the value written is plausible.
    SetSides(Untouched, Untouched);
    State.FoundUpper = c.upper;
    State.FoundLower = c.lower;
    State.FoundTolerance = c.tolerance;
    State.NominalSize = c.nominal;
    ComputeLimits(c.hole, c.grade);
    ExpectSide(c.hole == 1 ? HoleSide() : ShaftSide(), c.expected);
    ExpectSide(c.hole == 1 ? ShaftSide() : HoleSide(), Untouched);
    EXPECT_EQ(State.FoundTolerance, c.tolerance);
}

// Grades 4 and 5 stand on either side of the divisor change: the same -30 gives -30 / 10000 =
// -0.003 at grade 4 and -30 / 1000 = -0.03 at grade 5, so nominal 10 has the lower limit 9.997 or
// 9.97.
INSTANTIATE_TEST_SUITE_P(
    Divisors, ComputeLimitsTable,
    ::testing::Values(
        LimitsCase{"hole_H7_at_25", 1, 7, 21, 0, 21, 25, {0.021, 0.0, 0.021, 25.021, 25.0}},
        LimitsCase{"shaft_grade_4_tenths", 0, 4, 0, -30, 30, 10, {0.0, -0.003, 0.003, 10.0, 9.997}},
        LimitsCase{"shaft_grade_5_micrometres", 0, 5, 0, -30, 30, 10, {0.0, -0.03, 0.03, 10.0, 9.97}},
        LimitsCase{"grade_1_tenths", 1, 1, 8, 0, 8, 3, {0.0008, 0.0, 0.0008, 3.0008, 3.0}},
        LimitsCase{"grade_18_micrometres", 1, 18, 1400, 0, 1400, 3, {1.4, 0.0, 1.4, 4.4, 3.0}},
        LimitsCase{"shaft_below_the_zero_line", 0, 7, -25, -50, 25, 50, {-0.025, -0.05, 0.025, 49.975, 49.95}},
        // A limit size is the nominal plus the already rounded deviation.
        LimitsCase{"sum_of_stored_values", 1, 6, 1, -1, 2, 0.1, {0.001, -0.001, 0.002, 0.1 + 0.001, 0.1 + -0.001}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ComputeLimits, ASideFlagOtherThan0Or1ChangesNothing) {
    ResetCalcState();
    // Differs from the shaft's sentinel, so copying one side over the other would be noticed too.
    const Side hole{1, 2, 3, 4, 5};
    for (std::uint8_t flag : {2, 255}) {
        SetSides(hole, Untouched);
        State.FoundUpper = 21;
        State.FoundLower = 0;
        State.FoundTolerance = 21;
        State.NominalSize = 25;
        ComputeLimits(flag, 7);
        ExpectSide(HoleSide(), hole);
        ExpectSide(ShaftSide(), Untouched);
    }
    ResetCalcState();
}

TEST(ComputeGeneralLimits, SymmetricOnBothSides) {
    ResetCalcState();
    SetSides(Untouched, Untouched);
    State.FoundUpper = 300;
    State.FoundLower = -300;
    State.FoundTolerance = 77;
    State.NominalSize = 100;
    ComputeGeneralLimits();
    // No grade is passed and the divisor is 1000: 300 / 1000 = 0.3, the width is (300 - -300) /
    // 1000 = 0.6, and 100 becomes 100.3 and 99.7.
    const Side expected{0.3, -0.3, 0.6, 100.3, 99.7};
    ExpectSide(HoleSide(), expected);
    ExpectSide(ShaftSide(), expected);
    EXPECT_EQ(State.FoundTolerance, 77);  // neither read nor written
    ResetCalcState();
}

TEST(ComputeGeneralLimits, ToleranceIsTheDifferenceNotTheStoredTolerance) {
    ResetCalcState();
    State.FoundUpper = 50;
    State.FoundLower = -50;
    // If this were used, the tolerance would be 999.999 instead of (50 - -50) / 1000 = 0.1.
    State.FoundTolerance = 999999;
    State.NominalSize = 1;
    ComputeGeneralLimits();
    EXPECT_EQ(State.HoleTolerance, 0.1);
    EXPECT_EQ(State.ShaftTolerance, 0.1);
    ResetCalcState();
}

// No pair of stored values can wrap the difference, whatever the state holds.
TEST(ComputeGeneralLimits, ToleranceOfTheWidestPairDoesNotWrap) {
    ResetCalcState();
    // The difference is 4294967295, too large for a signed 32-bit integer, so it has to be formed
    // in a wider type; wrapped to 32 bits it would be -1 and give -0.001.
    State.FoundUpper = 2147483647;
    State.FoundLower = -2147483647 - 1;
    ComputeGeneralLimits();
    EXPECT_EQ(State.HoleTolerance, 4294967.295);
    EXPECT_EQ(State.ShaftTolerance, 4294967.295);
    ResetCalcState();
}

// Every fit of values a checked record can hold, in either unit, is written in
// at most six characters without an exponent ("0,0001" to "200"), so the figure
// never runs into the caption that follows it on the panel.
TEST(FitValues, OfSoundRecordsStayShort) {
    const std::int32_t deviations[] = {-DeviationLimit, -DeviationLimit + 1, -54321, -12345, -1001, -1000, -999,
                                       -11, -10, -9, -1, 0, 1, 9, 10, 11, 999, 1000, 1001, 12345, 54321,
                                       NoValue - 1};
    ResetCalcState();
    std::size_t widest = 0;
    // One grade from each unit per side covers the mixed fits as well, such as a hole in tenths of
    // a micrometre with a shaft in whole ones.
    for (std::uint8_t holeGrade : {4, 5}) {
        for (std::uint8_t shaftGrade : {4, 5}) {
            for (std::int32_t hole : deviations) {
                for (std::int32_t shaft : deviations) {
                    // With upper equal to lower, both fits below are simply hole minus shaft. The
                    // second ComputeLimits call leaves the hole results in place because it writes
                    // the shaft alone.
                    State.FoundUpper = State.FoundLower = hole;
                    ComputeLimits(1, holeGrade);
                    State.FoundUpper = State.FoundLower = shaft;
                    ComputeLimits(0, shaftGrade);
                    for (double fit : {State.HoleUpper - State.ShaftLower, State.HoleLower - State.ShaftUpper}) {
                        // The sign is dropped first, so a minus is not counted in the six
                        // characters.
                        const std::string text = FormatGeneral(fit < 0 ? -fit : fit, 4, 4, ",");
                        EXPECT_LE(text.size(), 6u) << text << " from " << hole << " and " << shaft;
                        EXPECT_EQ(text.find('E'), std::string::npos) << text;
                        widest = std::max(widest, text.size());
                    }
                }
            }
        }
    }
    // Shows that the bound is reached, not merely respected: 1 against 0 at grade 4 is 0.0001,
    // written "0,0001".
    EXPECT_EQ(widest, 6u);
    ResetCalcState();
}

}  // namespace
