/*
 * Converts between decimal cell text and whole tenths with integers only, so nothing is rounded.
 * ParseTenths reads the sign, the integer digits and an optional fraction from left to right with
 * one index, and throws if any character is left over.
 */
#include "tenths.h"

#include <cctype>

#include "data_error.h"

namespace datagen {
namespace {

// Twelve digits hold far more than any table needs and cannot overflow 64 bits.
constexpr std::size_t MaxIntegerDigits = 12;

// The cast is needed because isdigit has undefined behaviour for a negative char.
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

}  // namespace

std::optional<Tenths> ParseTenths(const std::string& text, const std::string& file, std::size_t line,
                                  const std::string& column) {
    if (text.empty()) return std::nullopt;
    const auto notNumber = [&]() {
        return DataError(file, line, "'" + text + "' in column " + column + " is not a number");
    };
    std::size_t i = 0;
    bool negative = false;
    // The sign is kept apart and applied last, because the integer part of "-0.5" is 0 and could
    // not carry it.
    if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
    const std::size_t integerStart = i;
    Tenths whole = 0;
    while (i < text.size() && IsDigit(text[i])) whole = whole * 10 + (text[i++] - '0');
    const std::size_t integerDigits = i - integerStart;
    if (integerDigits == 0) throw notNumber();
    if (integerDigits > MaxIntegerDigits)
        throw DataError(file, line, "'" + text + "' in column " + column + " is too large");
    Tenths tenths = 0;
    if (i < text.size() && text[i] == '.') {
        ++i;
        const std::size_t fractionStart = i;
        while (i < text.size() && IsDigit(text[i])) {
            // Only the first fraction digit counts and later ones must be zero: "1.50" gives 15,
            // "1.25" is refused.
            if (i == fractionStart) {
                tenths = text[i] - '0';
            } else if (text[i] != '0') {
                throw DataError(file, line,
                                "'" + text + "' in column " + column + " is not a whole number of tenths");
            }
            ++i;
        }
        // A point needs a digit on both sides: "5." is refused here, ".5" already above.
        if (i == fractionStart) throw notNumber();
    }
    if (i != text.size()) throw notNumber();
    const Tenths value = whole * 10 + tenths;
    return negative ? -value : value;
}

Tenths ParseRequiredTenths(const std::string& text, const std::string& file, std::size_t line,
                           const std::string& column) {
    const auto value = ParseTenths(text, file, line, column);
    if (!value) throw DataError(file, line, "column " + column + " is empty");
    return *value;
}

std::string TenthsText(Tenths value) {
    const bool negative = value < 0;
    const Tenths magnitude = negative ? -value : value;
    // The magnitude is split without its sign, since -5 / 10 is 0 and "-0.5" would come out as
    // "0.5".
    std::string text = (negative ? "-" : "") + std::to_string(magnitude / 10);
    if (magnitude % 10 != 0) text += "." + std::to_string(magnitude % 10);
    return text;
}

}  // namespace datagen
