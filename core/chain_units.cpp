#include "core/chain_units.h"

#include <algorithm>
#include <string>

ExactDecimal DecimalOfUnits(ChainWide Value, int Exponent) {
    ExactDecimal decimal;
    if (Value == 0) return decimal;
    decimal.Negative = Value < 0;
    // Through the unsigned type, so that the most negative value has a magnitude.
    unsigned __int128 magnitude = Value < 0 ? 0 - static_cast<unsigned __int128>(Value)
                                            : static_cast<unsigned __int128>(Value);
    std::int64_t exponent = Exponent;
    while (magnitude % 10 == 0) {
        magnitude /= 10;
        ++exponent;
    }
    std::string digits;
    while (magnitude != 0) {
        digits.push_back(static_cast<char>('0' + static_cast<int>(magnitude % 10)));
        magnitude /= 10;
    }
    std::reverse(digits.begin(), digits.end());
    decimal.Digits = std::move(digits);
    decimal.Exponent = exponent;
    return decimal;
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
    const auto units = static_cast<std::int64_t>(magnitude);
    reading.Units = Value.Negative ? -units : units;
    return reading;
}

UnitsReading UnitsOfText(std::string_view Text, std::int64_t Largest) {
    std::string text(Text);
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.erase(0, 1);
    // A decimal comma, as the size box takes it, where there is no point.
    if (text.find('.') == std::string::npos) {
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
