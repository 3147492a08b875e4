#include "core/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

namespace {

struct FormatCase {
    double value;
    int digits;
    int exponentDigits;
    const char* expected;
};

std::ostream& operator<<(std::ostream& out, const FormatCase& c) {
    return out << c.value << " P=" << c.digits << " exp>=" << c.exponentDigits << " -> "
               << c.expected;
}

class FormatWithComma : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatWithComma, WritesTheExpectedText) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(FormatGeneral(c.value, c.digits, c.exponentDigits, ","), c.expected);
}

// The texts a hole of 50 mm with deviations +0.025 / 0 shows, and typed sizes.
INSTANTIATE_TEST_SUITE_P(PanelExamples, FormatWithComma, ::testing::Values(
    FormatCase{50.0, 6, 0, "50"},
    FormatCase{0.025, 5, 0, "0,025"},
    FormatCase{0.0, 5, 0, "0"},
    FormatCase{50.025, 8, 0, "50,025"},
    FormatCase{50.0 + 0.025, 8, 0, "50,025"},
    FormatCase{12.34567, 6, 0, "12,3457"},
    FormatCase{0.00005, 6, 0, "5E-5"},
    FormatCase{-0.009, 5, 0, "-0,009"},
    FormatCase{0.002, 4, 4, "0,002"},
    FormatCase{3150.0, 6, 0, "3150"}));

// The digit after the last kept one decides, judged on the double's exact value:
// 1.00005 is stored a little above the half; 99999.95, 12.34565 and 1234.56785 a
// little below it; 0.125, 2.5 and 123456.5 exactly on it (and go away from zero).
INSTANTIATE_TEST_SUITE_P(RoundingAtTheLastKeptDigit, FormatWithComma, ::testing::Values(
    FormatCase{1.00005, 5, 0, "1,0001"},
    FormatCase{1.00004, 5, 0, "1"},
    FormatCase{0.12345, 4, 0, "0,1235"},
    FormatCase{-0.12345, 4, 0, "-0,1235"},
    FormatCase{12.34565, 6, 0, "12,3456"},
    FormatCase{99999.95, 6, 0, "99999,9"},
    FormatCase{0.125, 2, 0, "0,13"},
    FormatCase{-0.125, 2, 0, "-0,13"},
    FormatCase{2.5, 1, 0, "3"},
    FormatCase{-2.5, 1, 0, "-3"},
    FormatCase{123456.5, 6, 0, "123457"},
    FormatCase{0.00015, 1, 0, "0,0001"},
    FormatCase{1234.56785, 8, 0, "1234,5678"},
    FormatCase{2.0 / 3.0, 5, 0, "0,66667"},
    FormatCase{1.0 / 3.0, 8, 0, "0,33333333"}));

// A carry through every kept digit adds one integer digit, and may push the value
// out of fixed notation.
INSTANTIATE_TEST_SUITE_P(CarryIntoANewDigit, FormatWithComma, ::testing::Values(
    FormatCase{9.99995, 5, 0, "10"},
    FormatCase{-9.99995, 5, 0, "-10"},
    FormatCase{0.99996, 4, 4, "1"},
    FormatCase{99999.5, 5, 0, "1E5"},
    FormatCase{999999.5, 6, 0, "1E6"},
    FormatCase{0.00009999995, 6, 0, "0,0001"},
    FormatCase{0.0000999, 2, 0, "0,0001"}));

// Outside [0.0001, 10^P) the rounded value is written in scientific notation; the
// fit line pads its exponent to four digits.
INSTANTIATE_TEST_SUITE_P(ScientificNotation, FormatWithComma, ::testing::Values(
    FormatCase{100000.0, 5, 0, "1E5"},
    FormatCase{123456.0, 5, 0, "1,2346E5"},
    FormatCase{-123456.0, 5, 0, "-1,2346E5"},
    FormatCase{99999.0, 5, 0, "99999"},
    FormatCase{0.0001, 6, 0, "0,0001"},
    FormatCase{0.00012345, 8, 0, "0,00012345"},
    FormatCase{0.000099, 6, 0, "9,9E-5"},
    FormatCase{-0.00005, 6, 0, "-5E-5"},
    FormatCase{0.00001234567, 6, 0, "1,23457E-5"},
    FormatCase{1e-12, 8, 0, "1E-12"},
    FormatCase{1e300, 8, 0, "1E300"},
    FormatCase{0.00005, 4, 4, "5E-0005"},
    FormatCase{-0.0000123, 4, 4, "-1,23E-0005"},
    FormatCase{123456.0, 4, 4, "1,235E0005"},
    FormatCase{1e-12, 4, 4, "1E-0012"},
    FormatCase{1e-123, 4, 2, "1E-123"},
    FormatCase{std::numeric_limits<double>::denorm_min(), 4, 0, "4,941E-324"}));

TEST(FormatGeneral, ZeroOfEitherSignIsWrittenWithoutSignOrSeparator) {
    EXPECT_EQ(FormatGeneral(0.0, 5, 0, ","), "0");
    EXPECT_EQ(FormatGeneral(-0.0, 5, 0, ","), "0");
    EXPECT_EQ(FormatGeneral(-0.0, 4, 4, ","), "0");
    // A difference of equal deviations that comes out as negative zero.
    const double upper = 0.025;
    const double lower = 0.025;
    EXPECT_EQ(FormatGeneral(-(upper - lower), 4, 4, ","), "0");
}

TEST(FormatGeneral, UsesTheSeparatorItIsGiven) {
    EXPECT_EQ(FormatGeneral(0.025, 5, 0, "."), "0.025");
    EXPECT_EQ(FormatGeneral(123456.0, 5, 0, "."), "1.2346E5");
    EXPECT_EQ(FormatGeneral(12.5, 6, 0, "\u066B"), "12\u066B5");
    // No thousands separator, whatever the size of the integer part.
    EXPECT_EQ(FormatGeneral(1234567.5, 8, 0, "."), "1234567.5");
}

TEST(FormatGeneral, NonFiniteValuesGetTheirNames) {
    EXPECT_EQ(FormatGeneral(std::numeric_limits<double>::infinity(), 8, 0, ","), "INF");
    EXPECT_EQ(FormatGeneral(-std::numeric_limits<double>::infinity(), 8, 0, ","), "-INF");
    EXPECT_EQ(FormatGeneral(std::nan(""), 8, 0, ","), "NAN");
}

}  // namespace
