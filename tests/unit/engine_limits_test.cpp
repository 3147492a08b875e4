// File units to tenths of a micrometre: the unit by grade, and the symmetric
// general tolerance; the figures in millimetres the diagram scales by.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/proc.h"
#include "engine/records.h"
#include "core/number_format.h"

namespace {

struct LimitsCase {
    const char* name;
    std::uint8_t grade;
    FoundDeviations found;
    SideTenths expected;
    double upperMm, lowerMm;  // the deviations in millimetres
};

class ComputeLimitsTable : public ::testing::TestWithParam<LimitsCase> {};

TEST_P(ComputeLimitsTable, TakesTheUnitOfTheGrade) {
    const LimitsCase& c = GetParam();
    const SideTenths tenths = ComputeLimits(c.grade, c.found);
    EXPECT_EQ(tenths, c.expected);
    EXPECT_EQ(Millimetres(tenths.Upper), c.upperMm);
    EXPECT_EQ(Millimetres(tenths.Lower), c.lowerMm);
}

INSTANTIATE_TEST_SUITE_P(
    Divisors, ComputeLimitsTable,
    ::testing::Values(LimitsCase{"H7_at_25", 7, {21, 0, 21}, {210, 0, 210}, 0.021, 0.0},
                      LimitsCase{"grade_4_tenths", 4, {0, -30, 30}, {0, -30, 30}, 0.0, -0.003},
                      LimitsCase{"grade_5_micrometres", 5, {0, -30, 30}, {0, -300, 300}, 0.0, -0.03},
                      LimitsCase{"grade_1_tenths", 1, {8, 0, 8}, {8, 0, 8}, 0.0008, 0.0},
                      LimitsCase{"grade_18_micrometres", 18, {1400, 0, 1400}, {14000, 0, 14000}, 1.4, 0.0},
                      LimitsCase{"below_the_zero_line", 7, {-25, -50, 25}, {-250, -500, 250}, -0.025, -0.05},
                      LimitsCase{"widest_sound_pair", 6, {DeviationLimit - 1, -DeviationLimit, 2 * DeviationLimit - 1},
                                 {999990, -1000000, 1999990}, 99.999, -100.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ComputeGeneralLimits, SymmetricMicrometres) {
    const SideTenths tenths = ComputeGeneralLimits({300, -300, 600});
    EXPECT_EQ(tenths, (SideTenths{3000, -3000, 6000}));
    EXPECT_EQ(Millimetres(tenths.Upper), 0.3);
    EXPECT_EQ(Millimetres(tenths.Lower), -0.3);
}

TEST(ComputeGeneralLimits, ToleranceIsTheDifferenceNotTheStoredTolerance) {
    EXPECT_EQ(ComputeGeneralLimits({50, -50, 999999}).Tolerance, 1000);
}

// No pair of values can wrap the difference, whatever a caller passes.
TEST(ComputeGeneralLimits, ToleranceOfTheWidestPairDoesNotWrap) {
    const SideTenths tenths = ComputeGeneralLimits({2147483647, -2147483647 - 1, 0});
    EXPECT_EQ(tenths.Tolerance, std::int64_t{4294967295} * 10);
    EXPECT_EQ(Millimetres(tenths.Tolerance), 4294967.295);
}

// Every fit of values a checked record can hold, in either unit, is written in
// at most six characters without an exponent ("0,0001" to "200"), so the figure
// never runs into the caption that follows it on the panel.
TEST(FitValues, OfSoundRecordsStayShort) {
    const std::int32_t deviations[] = {-DeviationLimit, -DeviationLimit + 1, -54321, -12345, -1001, -1000, -999,
                                       -11, -10, -9, -1, 0, 1, 9, 10, 11, 999, 1000, 1001, 12345, 54321,
                                       NoValue - 1};
    std::size_t widest = 0;
    for (std::uint8_t holeGrade : {4, 5}) {
        for (std::uint8_t shaftGrade : {4, 5}) {
            for (std::int32_t hole : deviations) {
                for (std::int32_t shaft : deviations) {
                    const SideTenths h = ComputeLimits(holeGrade, {hole, hole, 0});
                    const SideTenths s = ComputeLimits(shaftGrade, {shaft, shaft, 0});
                    for (std::int64_t fit : {h.Upper - s.Lower, h.Lower - s.Upper}) {
                        const double mm = Millimetres(fit < 0 ? -fit : fit);
                        const std::string text = FormatGeneral(mm, 4, 4, ",");
                        EXPECT_LE(text.size(), 6u) << text << " from " << hole << " and " << shaft;
                        EXPECT_EQ(text.find('E'), std::string::npos) << text;
                        widest = std::max(widest, text.size());
                    }
                }
            }
        }
    }
    EXPECT_EQ(widest, 6u);
}

}  // namespace
