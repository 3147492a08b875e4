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

std::string DecimalNumberText(std::string_view Text) {
    // Polish practice writes a decimal comma; only the first one becomes a point,
    // so a second comma leaves the text invalid.
    std::string text(Text);
    if (const auto comma = text.find(','); comma != std::string::npos) text[comma] = '.';
    return ValidatedNumber(text);
}

double ParseDecimal(std::string_view Text) {
    const std::string number = DecimalNumberText(Text);
    if (number.empty()) return 0.0;

    double value = 0.0;
    const char* first = number.data();
    const char* last = first + number.size();
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    if (end != last) return 0.0;  // cannot happen after validation; be safe
    if (error == std::errc::result_out_of_range) {
        // Too large for a double ("1e999") is not a number; a value too small for
        // one ("1e-400") is a number whose nearest double is zero.
        return 0.0;
    }
    if (error != std::errc()) return 0.0;
    if (!std::isfinite(value)) return 0.0;
    return value;
}
