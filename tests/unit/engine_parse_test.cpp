// The typed nominal size: comma or point, the exact number grammar, 0.0 for
// anything that is not entirely a number, whatever the process locale says.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/zamiana.h"
#include "support/comma_locale.h"

namespace {

// Feeds typed texts to ParseDecimal and compares the result with the exact double expected. The
// tables group the grammar by separators, spaces and signs, exponents, foreign notations and
// range, all through one parameterised test; two separate tests cover rounding and the process
// locale. Since a refused text and a real zero both give 0.0, a row expecting 0.0 cannot tell
// which of the two happened.
struct ParseCase {
    std::string text;
    double expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ParseCase. The suites have no name generator, so their cases are only numbered and this text is
// what identifies a failing one.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ParseDecimalTable : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseDecimalTable, GivesTheNumberOrZero) {
    const ParseCase& c = GetParam();
    // Negative zero compares equal to 0.0, so the sign of a zero result is not checked, as with
    // "-1e-400".
    EXPECT_EQ(ParseDecimal(c.text), c.expected) << '"' << c.text << '"';
}

// One separator of either kind is enough, and digits may be missing on one side of it but not on
// both: ",5" and "5," are numbers, "," is not. A second separator refuses the whole text, so
// "1,2.3" gives 0.0 rather than 1.2.
INSTANTIATE_TEST_SUITE_P(Separators, ParseDecimalTable,
                         ::testing::Values(ParseCase{"", 0.0}, ParseCase{"12", 12.0}, ParseCase{"12,5", 12.5},
                                           ParseCase{"12.5", 12.5}, ParseCase{",5", 0.5}, ParseCase{"5,", 5.0},
                                           ParseCase{",", 0.0}, ParseCase{".", 0.0}, ParseCase{"1,2,3", 0.0},
                                           ParseCase{"1,2.3", 0.0}, ParseCase{"1.2.3", 0.0},
                                           ParseCase{"1.2,3", 0.0}, ParseCase{"1 000", 0.0}));

// Leading blanks are skipped, but a tab or a trailing blank refuses the text. A single sign may
// follow the blanks and must touch the number: "  -,5" is -0.5, while "- 5" is 0.0.
INSTANTIATE_TEST_SUITE_P(SpacesAndSigns, ParseDecimalTable,
                         ::testing::Values(ParseCase{"   12,5", 12.5}, ParseCase{"12,5 ", 0.0},
                                           ParseCase{"\t12", 0.0}, ParseCase{" ", 0.0}, ParseCase{"-5", -5.0},
                                           ParseCase{"+5", 5.0}, ParseCase{"  -,5", -0.5},
                                           ParseCase{"+.5", 0.5}, ParseCase{"-", 0.0}, ParseCase{"+", 0.0},
                                           ParseCase{"- 5", 0.0}, ParseCase{"+-5", 0.0}, ParseCase{"--5", 0.0},
                                           ParseCase{"-,", 0.0}));

// An exponent needs a mantissa digit before it and at least one whole-number digit after it. Its
// value counts, not its length: the long run of zeros before the 2 still means 1e2 = 100.
INSTANTIATE_TEST_SUITE_P(Exponents, ParseDecimalTable,
                         ::testing::Values(ParseCase{"1,5e1", 15.0}, ParseCase{"2E-3", 0.002},
                                           ParseCase{"2e+3", 2000.0}, ParseCase{"5e", 0.0},
                                           ParseCase{"5e+", 0.0}, ParseCase{"5e-", 0.0}, ParseCase{"e5", 0.0},
                                           ParseCase{",e5", 0.0}, ParseCase{"5.e1", 50.0},
                                           ParseCase{",5E1", 5.0}, ParseCase{"1e1e1", 0.0},
                                           ParseCase{"1e1.5", 0.0}, ParseCase{"1e 1", 0.0},
                                           ParseCase{"1e0000000000000000000000002", 100.0}));

// Things other conversions accept and this grammar does not.
INSTANTIATE_TEST_SUITE_P(Foreign, ParseDecimalTable,
                         ::testing::Values(ParseCase{"12abc", 0.0}, ParseCase{"abc", 0.0},
                                           ParseCase{"inf", 0.0}, ParseCase{"-infinity", 0.0},
                                           ParseCase{"nan", 0.0}, ParseCase{"0x1p3", 0.0},
                                           ParseCase{"0x10", 0.0}, ParseCase{"12mm", 0.0},
                                           ParseCase{"12\n", 0.0}, ParseCase{std::string("12\0", 3), 0.0},
                                           ParseCase{"\xb9" "12", 0.0}));

// Beyond the range of a double is not a number; below it the nearest double is 0.
INSTANTIATE_TEST_SUITE_P(Range, ParseDecimalTable,
                         ::testing::Values(ParseCase{"1e999", 0.0}, ParseCase{"-1e999", 0.0},
                                           ParseCase{"1,8e308", 0.0},
                                           ParseCase{"1.7976931348623157e308",
                                                     std::numeric_limits<double>::max()},
                                           ParseCase{"1e-400", 0.0}, ParseCase{"-1e-400", 0.0},
                                           ParseCase{"0,000000000000000000000000000001", 1e-30}));

TEST(ParseDecimal, RoundsLongMantissasToTheNearestDouble) {
    EXPECT_EQ(ParseDecimal("0,1000000000000000055511151231257827"), 0.1);
    EXPECT_EQ(ParseDecimal("3,14159265358979323846264338327950288"), 3.141592653589793);
    // The 400 ones alone are about 1.1e399, beyond a double, yet with e-399 the value is 1.11...;
    // converting the mantissa before applying the exponent would overflow.
    EXPECT_EQ(ParseDecimal(std::string(400, '1') + "e-399"), 1.1111111111111112);
}

TEST(ParseDecimal, IgnoresTheProcessLocale) {
    // The results outlive the block, so the comparisons run after the locale object is destroyed.
    // Each start value differs from the expected one; mixed starts at -1 because its correct
    // result is 0.0.
    double point = 0, comma = 0, exponent = 0, mixed = -1;
    {
        ProcessCommaLocale locale;
        if (!locale.Active()) GTEST_SKIP() << "no locale with a decimal comma could be installed or compiled";
        // A conversion that follows the locale, such as strtod, would stop at the point here and
        // give 12.
        point = ParseDecimal("12.5");
        comma = ParseDecimal("12,5");
        exponent = ParseDecimal("2E-3");
        mixed = ParseDecimal("1,2.3");
    }
    EXPECT_EQ(point, 12.5);
    EXPECT_EQ(comma, 12.5);
    EXPECT_EQ(exponent, 0.002);
    EXPECT_EQ(mixed, 0.0);
}

}  // namespace
