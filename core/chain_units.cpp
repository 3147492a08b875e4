/*
 * Turns integer counts of a power of ten into exact decimals and text, and reads decimals and
 * typed text back into units of 10^-12. Outward, one routine strips the trailing zeros and the
 * others wrap it. Inward, text goes first through a fast integer parser; what that declines is
 * tidied, parsed as an exact decimal and scaled. Both inward paths compare integers with the
 * caller's limit in millimetres, so nothing is rounded, and a refusal comes back as a fault with
 * Units left at 0.
 */
#include "core/chain_units.h"

#include <charconv>
#include <cstring>
#include <optional>
#include <string>

ExactDecimal DecimalOfUnits(ChainWide Value, int Exponent) {
    ExactDecimal decimal;
    AssignDecimalOfUnits(decimal, Value, Exponent);
    return decimal;
}

// Trailing zeros move from the digits into the exponent: 50'000'000'000 with exponent -12 loses
// eight zeros, then two, and ends as digits "5" with exponent -2, which is 0.05.
void AssignDecimalOfUnits(ExactDecimal& decimal, ChainWide Value, int Exponent) {
    decimal.Negative = false;
    decimal.Exponent = 0;
    // Zero must leave here: it divides by 10^8 without remainder for ever, so the stripping loop
    // below would not end.
    if (Value == 0) {
        decimal.Digits.clear();
        return;
    }
    decimal.Negative = Value < 0;
    // Through the unsigned type, so that the most negative value has a magnitude.
    unsigned __int128 magnitude = Value < 0 ? 0 - static_cast<unsigned __int128>(Value)
                                            : static_cast<unsigned __int128>(Value);
    std::int64_t exponent = Exponent;
    // The digits from the last one up, into a buffer: those above 10^19 and
    // the 19 below, each in 64 bits (128-bit division is slow).
    char digits[48];
    char* const end = digits + sizeof digits;
    char* first = end;
    // Pads with zeros up to width, since the lower part's leading zeros are inner digits of the
    // whole number; the upper part passes 0 and gets none.
    const auto write = [&](std::uint64_t part, int width) {
        for (int written = 0; part != 0 || written < width; ++written) {
            *--first = static_cast<char>('0' + part % 10);
            part /= 10;
        }
    };
    if ((magnitude >> 64) == 0) {
        auto low = static_cast<std::uint64_t>(magnitude);
        // The trailing zeros, eight, four, two and one at a time (a deviation
        // in tenths of a micrometre has eight).
        while (low % 100'000'000 == 0) {
            low /= 100'000'000;
            exponent += 8;
        }
        // At most seven zeros are left after the loop, and 7 = 4 + 2 + 1, so one test of each size
        // removes them all.
        if (low % 10'000 == 0) {
            low /= 10'000;
            exponent += 4;
        }
        if (low % 100 == 0) {
            low /= 100;
            exponent += 2;
        }
        if (low % 10 == 0) {
            low /= 10;
            ++exponent;
        }
        // Two digits at a time.
        static constexpr char Pairs[] =
            "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
            "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
            "8081828384858687888990919293949596979899";
        // 1234 puts down "34" here and leaves 12 for the step below; a last single digit is
        // written alone, so no leading zero appears.
        while (low >= 100) {
            first -= 2;
            std::memcpy(first, Pairs + 2 * (low % 100), 2);
            low /= 100;
        }
        if (low >= 10) {
            first -= 2;
            std::memcpy(first, Pairs + 2 * low, 2);
        } else {
            *--first = static_cast<char>('0' + low);
        }
        decimal.Digits.assign(first, end);
    } else {
        // The magnitude is at most 2^127, about 1.7 * 10^38, so the quotient by 10^19 still fits
        // 64 bits.
        constexpr std::uint64_t Split = 10'000'000'000'000'000'000ULL;
        write(static_cast<std::uint64_t>(magnitude % Split), 19);
        write(static_cast<std::uint64_t>(magnitude / Split), 0);
        char* last = end;
        while (last[-1] == '0') --last;
        exponent += end - last;
        decimal.Digits.assign(first, last);
    }
    decimal.Exponent = exponent;
}

std::string UnitsText(std::int64_t Units) { return DecimalText(DecimalOfUnits(Units, -ChainDecimals)); }

UnitsReading UnitsOfDecimal(const ExactDecimal& Value, std::int64_t Largest) {
    UnitsReading reading;
    if (Value.IsZero()) return reading;
    if (Value.Exponent < -ChainDecimals) {
        reading.Fault = UnitsFault::TooManyDecimals;
        return reading;
    }
    // Digits * 10^(Exponent + 12) must not exceed Largest * 10^12 (< 10^19).
    const std::int64_t places = static_cast<std::int64_t>(Value.Digits.size()) + Value.Exponent + ChainDecimals;
    // Checked before the loops below, so a huge exponent cannot keep them running. 25.4 has digits
    // 254 and exponent -1, so 3 - 1 + 12 = 14 places.
    if (places > 19) {
        reading.Fault = UnitsFault::TooLarge;
        return reading;
    }
    unsigned __int128 magnitude = 0;
    for (const char c : Value.Digits) magnitude = magnitude * 10 + static_cast<unsigned>(c - '0');
    for (std::int64_t i = 0; i < Value.Exponent + ChainDecimals; ++i) magnitude *= 10;
    if (magnitude > static_cast<unsigned __int128>(Largest) * ChainUnitsPerMillimetre) {
        reading.Fault = UnitsFault::TooLarge;
        return reading;
    }
    // Fits only while Largest is at most 9'223'372, as Largest * 10^12 must stay below 2^63.
    const auto units = static_cast<std::int64_t>(magnitude);
    reading.Units = Value.Negative ? -units : units;
    return reading;
}

namespace {

// The usual text, digits with at most 12 after a point or comma and no
// exponent, read straight into units; false for any other text.
bool PlainUnits(std::string_view text, std::int64_t largest, UnitsReading& reading) {
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) i = 1;
    std::uint64_t whole = 0, fraction = 0;
    std::size_t wholeDigits = 0, fractionDigits = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++wholeDigits) {
        if (wholeDigits == 7) return false;  // beyond 10^7: the general way decides
        whole = whole * 10 + static_cast<std::uint64_t>(text[i] - '0');
    }
    if (i < text.size() && (text[i] == '.' || text[i] == ',')) {
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++fractionDigits) {
            // A thirteenth decimal is not refused here but left to the general way, as are "5.",
            // ".5" and "1e3" below.
            if (fractionDigits == ChainDecimals) return false;
            fraction = fraction * 10 + static_cast<std::uint64_t>(text[i] - '0');
        }
        if (fractionDigits == 0) return false;
    }
    if (i != text.size() || wholeDigits == 0) return false;
    static constexpr std::uint64_t Scale[] = {1'000'000'000'000, 100'000'000'000, 10'000'000'000, 1'000'000'000,
                                              100'000'000, 10'000'000, 1'000'000, 100'000, 10'000, 1'000, 100, 10, 1};
    // "0,05" has fraction 5 and two digits, so 5 * 10^10 units.
    fraction *= Scale[fractionDigits];
    const std::uint64_t magnitude = whole * static_cast<std::uint64_t>(ChainUnitsPerMillimetre) + fraction;
    if (magnitude > static_cast<std::uint64_t>(largest) * static_cast<std::uint64_t>(ChainUnitsPerMillimetre)) {
        reading = {0, UnitsFault::TooLarge};
        // True means the text is settled, even as a fault; the caller then skips the general way.
        return true;
    }
    reading = {negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude), UnitsFault::None};
    return true;
}

}  // namespace

UnitsReading UnitsOfText(std::string_view Text, std::int64_t Largest) {
    if (UnitsReading plain; PlainUnits(Text, Largest, plain)) return plain;
    std::string text(Text);
    // "+-5" keeps its plus, or it would turn into -5.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.erase(0, 1);
    // A decimal comma, as the size box takes it, where there is no point.
    if (text.find('.') == std::string::npos) {
        // Only the first comma is changed, so "1,2,3" becomes "1.2,3".
        const std::size_t comma = text.find(',');
        if (comma != std::string::npos) text[comma] = '.';
    }
    ExactDecimal value;
    if (!DecimalFromNumberText(text, value)) {
        UnitsReading reading;
        reading.Fault = UnitsFault::NotANumber;
        return reading;
    }
    return UnitsOfDecimal(value, Largest);
}
