// Nominal size to range index, compared with the bounds exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "engine/proc.h"
#include "engine/wybor_zakresu.h"

namespace {

// Probes the mapping from nominal size to range index at its bounds, using the neighbouring
// doubles on either side so that even the smallest rounding in a comparison shows. SizeRange is
// walked over its 41 bounds, GeneralSizeRange over its eight, where nullopt stands for a size
// without a range, and IsSizeInRange is checked at both ends of the accepted interval.
double Above(double x) { return std::nextafter(x, std::numeric_limits<double>::infinity()); }
double Below(double x) { return std::nextafter(x, -std::numeric_limits<double>::infinity()); }

// Upper bounds of the 41 tolerance-field ranges, as ISO 286-1 lists them.
const std::vector<double> ToleranceBounds = {3,   6,   10,  14,  18,   24,   30,   40,   50,   65,   80,
                                             100, 120, 140, 160, 180,  200,  225,  250,  280,  315,  355,
                                             400, 450, 500, 560, 630,  710,  800,  900,  1000, 1120, 1250,
                                             1400, 1600, 1800, 2000, 2240, 2500, 2800, 3150};

struct SizeCase {
    double size;
    int range;
};

TEST(SizeRange, ExamplesFromTheTable) {
    const SizeCase cases[] = {{0.001, 1}, {3, 1},     {3.0000001, 2}, {10, 3},    {10.5, 4},
                              {500, 25},  {500.5, 26}, {2800, 40},     {3150, 41}, {1e-300, 1}};
    for (const auto& c : cases) EXPECT_EQ(SizeRange(c.size), c.range) << c.size;
}

// Every bound belongs to the range below it and the next double above it to the
// range above; this walks all 41 ranges.
TEST(SizeRange, EveryBoundIsInclusiveAboveAndExclusiveBelow) {
    for (std::size_t i = 0; i < ToleranceBounds.size(); ++i) {
        // Ranges count from 1 and the vector from 0: element 0, the bound 3, closes range 1.
        const int index = static_cast<int>(i) + 1;
        EXPECT_EQ(SizeRange(ToleranceBounds[i]), index) << ToleranceBounds[i];
        EXPECT_EQ(SizeRange(Below(ToleranceBounds[i])), index) << ToleranceBounds[i];
        // Range 41 is the last, so there is no next index to expect above 3150.
        if (index < 41) {
            EXPECT_EQ(SizeRange(Above(ToleranceBounds[i])), index + 1) << ToleranceBounds[i];
        }
    }
    // The smallest positive double still belongs to range 1, as the first range has no lower bound
    // of its own above zero.
    EXPECT_EQ(SizeRange(Above(0.0)), 1);
}

// Unrelated to the struct of the same name in engine_find_general_test.cpp; the unnamed namespaces
// keep the two apart.
struct GeneralCase {
    double size;
    std::optional<std::uint8_t> range;
};

TEST(GeneralSizeRange, ExamplesFromTheTable) {
    const GeneralCase cases[] = {{0.5, 1},          {3, 1},           {3.01, 2},          {30, 3},
                                 {2000, 7},         {4000, 8},        {3500, 8},          {4000.01, std::nullopt},
                                 {0.49, std::nullopt}, {0, std::nullopt}, {-1, std::nullopt}, {5000, std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(GeneralSizeRange(c.size), c.range) << c.size;
}

TEST(GeneralSizeRange, BoundsAreExact) {
    const double bounds[] = {3, 6, 30, 120, 400, 1000, 2000, 4000};
    for (int i = 0; i < 8; ++i) {
        // Comparing an optional with a number is true only if it holds that number, so a missing
        // range fails here too.
        EXPECT_EQ(GeneralSizeRange(bounds[i]), i + 1) << bounds[i];
        EXPECT_EQ(GeneralSizeRange(Below(bounds[i])), i + 1) << bounds[i];
        // Above bound i lies range i + 2, for example 3 (i = 0) leads to range 2; above 4000 (i =
        // 7) there is none.
        const std::optional<std::uint8_t> next = i < 7 ? std::optional<std::uint8_t>(i + 2) : std::nullopt;
        EXPECT_EQ(GeneralSizeRange(Above(bounds[i])), next) << bounds[i];
    }
    // The lowest bound works the other way round: 0.5 itself is in range 1 and the double just
    // below it has no range.
    EXPECT_EQ(GeneralSizeRange(Below(0.5)), std::nullopt);
}

// Ordered comparisons with NaN are false, so a test such as size > 4000 alone would not turn it
// away.
TEST(GeneralSizeRange, NotANumberHasNoRange) {
    EXPECT_EQ(GeneralSizeRange(std::numeric_limits<double>::quiet_NaN()), std::nullopt);
    EXPECT_EQ(GeneralSizeRange(std::numeric_limits<double>::infinity()), std::nullopt);
}

// Negative zero compares equal to zero and is excluded with it, while the next double above zero
// is already inside.
TEST(IsSizeInRange, ZeroExcludedAnd3150Included) {
    const struct {
        double size;
        bool inside;
    } cases[] = {{0, false},     {-1, false},        {-0.0, false},     {0.000001, true},
                 {Above(0), true}, {3150, true},     {3150.0001, false}, {Above(3150), false},
                 {std::numeric_limits<double>::quiet_NaN(), false},
                 {std::numeric_limits<double>::infinity(), false}};
    for (const auto& c : cases) EXPECT_EQ(IsSizeInRange(c.size), c.inside) << c.size;
}

}  // namespace
