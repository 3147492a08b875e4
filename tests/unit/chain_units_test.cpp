// The exact figures of a chain: units of 10^-12 mm read from number texts and
// written back as decimals, across the 64-bit and 128-bit ranges.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/chain_units.h"

namespace {

// Through the unsigned type, so that the magnitude of -2^127 does not overflow.
ChainWide Wide(const char* digits) {
    unsigned __int128 magnitude = 0;
    const bool negative = *digits == '-';
    // The text is taken to be decimal digits after an optional minus sign, with no check for other
    // characters. An empty text would give 0.
    for (const char* c = digits + (negative ? 1 : 0); *c; ++c) magnitude = magnitude * 10 + static_cast<unsigned>(*c - '0');
    // Unsigned subtraction wraps modulo 2^128: "-5" becomes 2^128 - 5, which converts to -5. For
    // 2^127 the wrapped result is 2^127 again, and the conversion makes it -2^127, the lowest
    // value the signed type holds.
    return static_cast<ChainWide>(negative ? 0 - magnitude : magnitude);
}

TEST(ChainUnits, WritesEveryMagnitudeExactly) {
    struct Case {
        const char* units;
        int exponent;
        const char* text;
    };
    // The expected text is units times 10^exponent, written without trailing zeros. 25000000000 at
    // -12 is 0.025; the 30 digits at -25 put five before the point and lose the final 0, leaving
    // 24 decimals.
    const std::vector<Case> cases{
        {"0", -12, "0"},
        {"1", -12, "0.000000000001"},
        {"10000000000000", -12, "10"},
        {"-50000000000000", -12, "-50"},
        {"25000000000", -12, "0.025"},
        {"9999999999999999999", -12, "9999999.999999999999"},      // just below 10^19
        {"10000000000000000000", -12, "10000000"},                 // 10^19: the split's first value
        {"18446744073709551615", -12, "18446744.073709551615"},    // 2^64 - 1
        {"18446744073709551616", -12, "18446744.073709551616"},    // 2^64
        {"100000000000000000000000000000", -24, "100000"},         // 10^29
        {"123456789012345678901234567890", -25, "12345.678901234567890123456789"},
        {"-170141183460469231731687303715884105728", -24, "-170141183460469.231731687303715884105728"},  // -2^127
        {"5", -25, "5e-25"},  // beyond 20 zeros the exponent form, as DecimalText writes it
    };
    for (const Case& c : cases) {
        // DecimalOfUnits and DecimalText are checked together here, so a mismatch can come from
        // either; the next test looks at the decimal's own fields.
        EXPECT_EQ(DecimalText(DecimalOfUnits(Wide(c.units), c.exponent)), c.text) << c.units;
    }
}

// The digits without their trailing zeros, which the exponent counts, for
// values of every length with any number of trailing zeros.
TEST(ChainUnits, KeepsTheDigitsWithoutTheirTrailingZeros) {
    // A fixed seed repeats the same values on each run, so a failing value can be found again.
    std::mt19937_64 random(12);
    for (int i = 0; i < 200000; ++i) {
        // Shifting by 0 to 63 bits spreads the values over short and long numbers. With no shift
        // the top bit may be set, so the cast can already give a negative value.
        std::int64_t value = static_cast<std::int64_t>(random() >> (random() % 64));
        // Up to 19 zeros are appended. The bounds stop the loop while another multiplication by
        // ten still fits in 64 bits.
        for (int zeros = static_cast<int>(random() % 20); zeros > 0 && value < INT64_MAX / 10 && value > INT64_MIN / 10; --zeros)
            value *= 10;
        if (random() % 2) value = -value;
        const ExactDecimal decimal = DecimalOfUnits(value, -12);
        // The magnitude is formed in the unsigned type, where negating a large negative value
        // cannot overflow.
        std::string digits = std::to_string(value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value));
        std::int64_t exponent = -12;
        // A removed zero raises the exponent by one and keeps the value: 1200 at -12 becomes "12"
        // at -10. The size check leaves a lone "0" standing.
        while (digits.size() > 1 && digits.back() == '0') {
            digits.pop_back();
            ++exponent;
        }
        // Zero is asked for through IsZero alone; its digits, exponent and sign are left
        // unchecked.
        if (value == 0) {
            EXPECT_TRUE(decimal.IsZero());
            continue;
        }
        ASSERT_EQ(decimal.Digits, digits) << value;
        ASSERT_EQ(decimal.Exponent, exponent) << value;
        ASSERT_EQ(decimal.Negative, value < 0) << value;
    }
}

TEST(ChainUnits, ReadsNumberTextsAsUnits) {
    struct Case {
        const char* text;
        std::int64_t largest;
        std::int64_t units;
        UnitsFault fault;
    };
    // The limit is in whole millimetres and counts as allowed: 1000000 reads as 10^18 units, while
    // one unit of 10^-12 mm more is TooLarge.
    const std::vector<Case> cases{
        {"0", 1, 0, UnitsFault::None},
        {"+0.05", 1, 50'000'000'000, UnitsFault::None},
        {"-0,05", 1, -50'000'000'000, UnitsFault::None},
        {"0.000000000001", 1, 1, UnitsFault::None},
        {"0.0000000000001", 1, 0, UnitsFault::TooManyDecimals},
        {"1e-12", 1, 1, UnitsFault::None},
        {"1.5e3", 10000, 1'500'000'000'000'000, UnitsFault::None},
        {"1000000", 1'000'000, 1'000'000'000'000'000'000, UnitsFault::None},
        {"1000000.000000000001", 1'000'000, 0, UnitsFault::TooLarge},
        {"-1000000", 1'000'000, -1'000'000'000'000'000'000, UnitsFault::None},
        {"12345678", 1'000'000, 0, UnitsFault::TooLarge},
        {"1e30", 1'000'000, 0, UnitsFault::TooLarge},
        {"0.10000", 1, 100'000'000'000, UnitsFault::None},  // trailing zeros are no decimal places
        {"", 1, 0, UnitsFault::NotANumber},
        {"-", 1, 0, UnitsFault::NotANumber},
        {"+-1", 1, 0, UnitsFault::NotANumber},
        {"1.2.3", 1, 0, UnitsFault::NotANumber},
        {"1,2,3", 1, 0, UnitsFault::NotANumber},
        {"abc", 1, 0, UnitsFault::NotANumber},
        {" 1", 1, 0, UnitsFault::NotANumber},
    };
    for (const Case& c : cases) {
        const UnitsReading reading = UnitsOfText(c.text, c.largest);
        EXPECT_EQ(reading.Fault, c.fault) << c.text;
        // Units matter only for a text that was read; the zeros in the refused rows promise
        // nothing about what the reading holds.
        if (c.fault == UnitsFault::None) {
            EXPECT_EQ(reading.Units, c.units) << c.text;
        }
    }
}

}  // namespace
