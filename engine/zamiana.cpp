#include "engine/zamiana.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Checks the whole text against the number grammar (leading spaces, sign,
// mantissa with at least one digit, optional exponent with at least one digit,
// nothing after) and returns it without the spaces and without a '+' sign, which
// std::from_chars does not take. Empty result: not a number.
std::string ValidatedNumber(const std::string& text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ') ++i;

    std::string number;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') number += '-';
        ++i;
    }

    std::size_t mantissaDigits = 0;
    while (i < n && IsDigit(text[i])) {
        number += text[i++];
        ++mantissaDigits;
    }
    if (i < n && text[i] == '.') {
        number += text[i++];
        while (i < n && IsDigit(text[i])) {
            number += text[i++];
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0) return {};

    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        number += 'e';
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) number += text[i++];
        std::size_t exponentDigits = 0;
        while (i < n && IsDigit(text[i])) {
            number += text[i++];
            ++exponentDigits;
        }
        if (exponentDigits == 0) return {};
    }
    if (i != n) return {};
    return number;
}

}  // namespace

double ParseDecimal(std::string_view Text) { return ParseDecimalNumber(Text).value_or(0.0); }

std::optional<double> ParseDecimalNumber(std::string_view Text) {
    if (Text.empty()) return std::nullopt;

    // Polish practice writes a decimal comma; only the first one becomes a point,
    // so a second comma leaves the text invalid.
    std::string text(Text);
    if (const auto comma = text.find(','); comma != std::string::npos) text[comma] = '.';

    const std::string number = ValidatedNumber(text);
    if (number.empty()) return std::nullopt;

    double value = 0.0;
    const char* first = number.data();
    const char* last = first + number.size();
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    if (end != last) return std::nullopt;  // cannot happen after validation; be safe
    // Beyond a double either way ("1e999", "1e-400"): ParseDecimal reads it as
    // 0, which is the nearest double of the tiny one and no value of the huge one.
    if (error != std::errc()) return std::nullopt;
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}
