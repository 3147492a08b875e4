// The numbers of a chain's answer: RoundedText rounds as std::to_chars does in
// fixed notation (the exact binary value, a tie to even), which it once called
// for every figure, then drops the trailing zeros and the sign of a zero.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/chain_json.h"

namespace {

std::string ByToChars(double value, int decimals) {
    if (!std::isfinite(value)) return "null";
    char buffer[400];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    std::string text(buffer, written.ptr);
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    if (text == "-0") text = "0";
    return text;
}

TEST(ChainJson, RoundedTextIsToCharsRounding) {
    std::vector<double> values{0.0, -0.0, 0.03125, 0.09375, 0.15625, -0.03125, 2.5, 3.5, 0.5, 1.5, 5e-7, 1.5e-6,
                               0.000003814697265625, 100.0, 99.99995, 99.999950000000001, 60.98, 39.02, 1e-300,
                               std::numeric_limits<double>::denorm_min(), -std::numeric_limits<double>::denorm_min(),
                               999999999.9999999, 1e9, -1e9, 1e15, 123456789.123456789, -4573.6979875,
                               std::nextafter(1e9, 0.0), std::numeric_limits<double>::max(),
                               std::numeric_limits<double>::infinity(), std::nan("")};
    // The ties of d places, halfway between two of them: the odd multiples of 2^-(d+1).
    for (int decimals = 0; decimals <= 9; ++decimals) {
        for (int k = 1; k < 400; k += 2) {
            values.push_back(std::ldexp(k, -(decimals + 1)));
            values.push_back(-std::ldexp(k, -(decimals + 1)) + 1000);
        }
    }
    std::mt19937_64 random(20270103);
    for (int i = 0; i < 200000; ++i) {
        const double scale = std::pow(10.0, static_cast<int>(random() % 24) - 14);
        values.push_back((static_cast<double>(random() >> 11) / 9007199254740992.0 - 0.25) * scale);
        std::uint64_t bits = random();
        double any = 0;
        std::memcpy(&any, &bits, sizeof any);
        values.push_back(any);
    }
    for (const double value : values) {
        for (const int decimals : {0, 1, 2, 4, 6, 9, 12}) {
            ASSERT_EQ(RoundedText(value, decimals), ByToChars(value, decimals)) << value << " to " << decimals;
        }
    }
}

}  // namespace
