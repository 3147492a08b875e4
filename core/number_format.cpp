#include "core/number_format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

namespace {

struct DecimalDigits {
    std::string digits;  // significant digits, the first one non-zero
    int exponent = 0;    // value = 0.d1d2... * 10^(exponent + 1), i.e. d1 stands at 10^exponent
};

// Keeps `count` digits, rounding half away from zero on the digits dropped, and
// strips trailing zeros. A carry out of the first digit raises the exponent.
void RoundToSignificant(DecimalDigits& number, std::size_t count) {
    if (number.digits.size() > count) {
        const bool roundUp = number.digits[count] >= '5';
        number.digits.resize(count);
        if (roundUp) {
            std::size_t i = count;
            while (i > 0 && number.digits[i - 1] == '9') {
                number.digits[i - 1] = '0';
                --i;
            }
            if (i == 0) {
                number.digits.insert(number.digits.begin(), '1');
                number.digits.pop_back();
                ++number.exponent;
            } else {
                ++number.digits[i - 1];
            }
        }
    }
    while (number.digits.size() > 1 && number.digits.back() == '0') number.digits.pop_back();
}

// The notations append to the text, which holds the sign already.
void AppendFixedNotation(std::string& text, const DecimalDigits& number, std::string_view separator) {
    const std::string& digits = number.digits;
    if (number.exponent < 0) {
        text += '0';
        text += separator;
        text.append(static_cast<std::size_t>(-number.exponent - 1), '0');
        text += digits;
        return;
    }
    const auto integerDigits = static_cast<std::size_t>(number.exponent) + 1;
    if (digits.size() <= integerDigits) {
        text += digits;
        text.append(integerDigits - digits.size(), '0');
        return;
    }
    text.append(digits, 0, integerDigits);
    text += separator;
    text.append(digits, integerDigits);
}

void AppendScientificNotation(std::string& text, const DecimalDigits& number, int minExponentDigits,
                              std::string_view separator) {
    text += number.digits.front();
    if (number.digits.size() > 1) {
        text += separator;
        text.append(number.digits, 1);
    }
    text += 'E';
    if (number.exponent < 0) text += '-';
    std::array<char, 16> exponent{};
    const int magnitude = number.exponent < 0 ? -number.exponent : number.exponent;
    const auto [end, error] =
        std::to_chars(exponent.data(), exponent.data() + exponent.size(), magnitude);
    (void)error;
    const auto length = static_cast<int>(end - exponent.data());
    if (length < minExponentDigits) text.append(static_cast<std::size_t>(minExponentDigits - length), '0');
    text.append(exponent.data(), end);
}

// Rounds, then writes fixed while 0.0001 <= rounded magnitude < 10^precision.
std::string Rendered(bool negative, DecimalDigits number, int significantDigits, int minExponentDigits,
                     std::string_view separator) {
    const int precision = significantDigits < 1 ? 1 : significantDigits;
    RoundToSignificant(number, static_cast<std::size_t>(precision));
    std::string text;
    text.reserve(number.digits.size() + 8 + separator.size());
    if (negative) text += '-';
    if (number.exponent >= -4 && number.exponent < precision) {
        AppendFixedNotation(text, number, separator);
    } else {
        AppendScientificNotation(text, number, minExponentDigits, separator);
    }
    return text;
}

}  // namespace

std::string FormatGeneral(double Value, int SignificantDigits, int MinExponentDigits,
                          std::string_view DecimalSeparator) {
    if (std::isnan(Value)) return "NAN";
    if (std::isinf(Value)) return Value < 0 ? "-INF" : "INF";
    // Judged on the double's exact value, which is a finite decimal.
    return FormatGeneral(DecimalFromDouble(Value), SignificantDigits, MinExponentDigits, DecimalSeparator);
}

std::string FormatGeneral(const ExactDecimal& Value, int SignificantDigits, int MinExponentDigits,
                          std::string_view DecimalSeparator) {
    if (Value.IsZero()) return "0";
    DecimalDigits number;
    // Only the digit after the kept ones decides the rounding: the digits are exact.
    const int precision = SignificantDigits < 1 ? 1 : SignificantDigits;
    number.digits.assign(Value.Digits, 0, static_cast<std::size_t>(precision) + 1);
    const std::int64_t leading = Value.Exponent + static_cast<std::int64_t>(Value.Digits.size()) - 1;
    // No shown figure comes near these; the clamp only keeps the exponent an int.
    number.exponent = static_cast<int>(std::clamp<std::int64_t>(leading, -1'000'000'000, 1'000'000'000));
    return Rendered(Value.Negative, std::move(number), SignificantDigits, MinExponentDigits, DecimalSeparator);
}
