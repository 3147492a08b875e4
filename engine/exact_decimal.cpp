#include "engine/exact_decimal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

namespace {

// A double's exact decimal expansion has at most 767 significant digits.
constexpr int ExactDoubleDigits = 770;
// Exponents beyond this are clamped while reading a text; no value of that
// size is ever shown, and the clamp keeps the arithmetic on exponents safe.
constexpr std::int64_t ExponentLimit = 1'000'000'000'000LL;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Leading zeros go; trailing zeros move into the exponent; zero has no sign.
ExactDecimal Normalised(ExactDecimal value) {
    const std::size_t first = value.Digits.find_first_not_of('0');
    if (first == std::string::npos) return {};
    const std::size_t last = value.Digits.find_last_not_of('0');
    value.Exponent += static_cast<std::int64_t>(value.Digits.size() - 1 - last);
    value.Digits.resize(last + 1);
    value.Digits.erase(0, first);
    return value;
}

// Most figures have a coefficient of a few digits: those are held and added as
// integers, which gives the same digits as the digit-by-digit arithmetic below
// in a fraction of its time. 10^18 leaves room for the sum of two.
constexpr std::size_t SmallDigits = 18;
constexpr std::uint64_t Powers10[] = {1ULL,
                                      10ULL,
                                      100ULL,
                                      1000ULL,
                                      10000ULL,
                                      100000ULL,
                                      1000000ULL,
                                      10000000ULL,
                                      100000000ULL,
                                      1000000000ULL,
                                      10000000000ULL,
                                      100000000000ULL,
                                      1000000000000ULL,
                                      10000000000000ULL,
                                      100000000000000ULL,
                                      1000000000000000ULL,
                                      10000000000000000ULL,
                                      100000000000000000ULL,
                                      1000000000000000000ULL};

std::uint64_t CoefficientOf(const std::string& digits) {
    std::uint64_t value = 0;
    for (const char c : digits) value = value * 10 + static_cast<std::uint64_t>(c - '0');
    return value;
}

// Magnitude * 10^exponent, normalised (Magnitude not 0).
ExactDecimal FromCoefficient(bool negative, std::uint64_t magnitude, std::int64_t exponent) {
    while (magnitude % 10 == 0) {
        magnitude /= 10;
        ++exponent;
    }
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
    ExactDecimal value;
    value.Negative = negative;
    value.Digits.assign(digits, end);
    value.Exponent = exponent;
    return value;
}

// The coefficient of Value written with its last digit at 10^exponent
// (exponent <= Value.Exponent): the digits followed by zeros.
std::string Aligned(const ExactDecimal& value, std::int64_t exponent) {
    std::string digits = value.Digits;
    digits.append(static_cast<std::size_t>(value.Exponent - exponent), '0');
    return digits;
}

int CompareMagnitudes(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

std::string AddMagnitudes(const std::string& a, const std::string& b) {
    std::string sum;
    sum.reserve(std::max(a.size(), b.size()) + 1);
    int carry = 0;
    for (std::size_t i = 0; i < a.size() || i < b.size() || carry != 0; ++i) {
        int digit = carry;
        if (i < a.size()) digit += a[a.size() - 1 - i] - '0';
        if (i < b.size()) digit += b[b.size() - 1 - i] - '0';
        sum.push_back(static_cast<char>('0' + digit % 10));
        carry = digit / 10;
    }
    std::reverse(sum.begin(), sum.end());
    return sum;
}

// a - b for a >= b.
std::string SubtractMagnitudes(const std::string& a, const std::string& b) {
    std::string difference;
    difference.reserve(a.size());
    int borrow = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        int digit = (a[a.size() - 1 - i] - '0') - borrow;
        if (i < b.size()) digit -= b[b.size() - 1 - i] - '0';
        borrow = digit < 0 ? 1 : 0;
        difference.push_back(static_cast<char>('0' + digit + 10 * borrow));
    }
    std::reverse(difference.begin(), difference.end());
    return difference;
}

}  // namespace

ExactDecimal DecimalFromTenths(std::int64_t Tenths) {
    if (Tenths == 0) return {};
    // Through the unsigned type, so that the most negative count has a magnitude.
    const std::uint64_t magnitude =
        Tenths < 0 ? 0 - static_cast<std::uint64_t>(Tenths) : static_cast<std::uint64_t>(Tenths);
    return FromCoefficient(Tenths < 0, magnitude, -4);
}

ExactDecimal DecimalFromDouble(double Value) {
    if (!std::isfinite(Value) || Value == 0.0) return {};
    std::array<char, ExactDoubleDigits + 32> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(Value),
                                            std::chars_format::scientific, ExactDoubleDigits);
    (void)error;  // the buffer holds any double's expansion
    const std::string_view text(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
    const std::size_t e = text.find('e');
    ExactDecimal value;
    value.Negative = Value < 0;
    for (const char c : text.substr(0, e)) {
        if (c != '.') value.Digits.push_back(c);
    }
    int exponent = 0;
    const char* p = text.data() + e + 1;
    if (*p == '+') ++p;
    std::from_chars(p, end, exponent);
    value.Exponent = exponent - static_cast<std::int64_t>(value.Digits.size()) + 1;
    return Normalised(std::move(value));
}

bool DecimalFromNumberText(std::string_view Text, ExactDecimal& Result) {
    ExactDecimal value;
    std::size_t i = 0;
    if (i < Text.size() && Text[i] == '-') {
        value.Negative = true;
        ++i;
    }
    const std::size_t integerStart = i;
    while (i < Text.size() && IsDigit(Text[i])) ++i;
    const std::string_view integer = Text.substr(integerStart, i - integerStart);
    std::string_view fraction;
    if (i < Text.size() && Text[i] == '.') {
        const std::size_t fractionStart = ++i;
        while (i < Text.size() && IsDigit(Text[i])) ++i;
        fraction = Text.substr(fractionStart, i - fractionStart);
    }
    if (integer.empty() && fraction.empty()) return false;
    std::int64_t exponent = 0;
    if (i < Text.size() && (Text[i] == 'e' || Text[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < Text.size() && (Text[i] == '+' || Text[i] == '-')) negative = Text[i++] == '-';
        const std::size_t start = i;
        for (; i < Text.size() && IsDigit(Text[i]); ++i) {
            exponent = std::min(exponent * 10 + (Text[i] - '0'), ExponentLimit);
        }
        if (i == start) return false;
        if (negative) exponent = -exponent;
    }
    if (i != Text.size()) return false;
    value.Digits.reserve(integer.size() + fraction.size());
    value.Digits.append(integer);
    value.Digits.append(fraction);
    value.Exponent = exponent - static_cast<std::int64_t>(fraction.size());
    Result = Normalised(std::move(value));
    return true;
}

ExactDecimal Sum(const ExactDecimal& A, const ExactDecimal& B) {
    if (A.IsZero()) return B;
    if (B.IsZero()) return A;
    const std::int64_t exponent = std::min(A.Exponent, B.Exponent);
    // Each coefficient aligned to the common exponent, when both stay below 10^18.
    const std::uint64_t shiftA = static_cast<std::uint64_t>(A.Exponent - exponent);
    const std::uint64_t shiftB = static_cast<std::uint64_t>(B.Exponent - exponent);
    if (shiftA <= SmallDigits && shiftB <= SmallDigits && A.Digits.size() + shiftA <= SmallDigits &&
        B.Digits.size() + shiftB <= SmallDigits) {
        const std::uint64_t a = CoefficientOf(A.Digits) * Powers10[shiftA];
        const std::uint64_t b = CoefficientOf(B.Digits) * Powers10[shiftB];
        if (A.Negative == B.Negative) return FromCoefficient(A.Negative, a + b, exponent);
        if (a == b) return {};
        return a > b ? FromCoefficient(A.Negative, a - b, exponent) : FromCoefficient(B.Negative, b - a, exponent);
    }
    const std::string a = Aligned(A, exponent);
    const std::string b = Aligned(B, exponent);
    ExactDecimal sum;
    sum.Exponent = exponent;
    if (A.Negative == B.Negative) {
        sum.Negative = A.Negative;
        sum.Digits = AddMagnitudes(a, b);
    } else {
        const int order = CompareMagnitudes(a, b);
        if (order == 0) return {};
        sum.Negative = order > 0 ? A.Negative : B.Negative;
        sum.Digits = order > 0 ? SubtractMagnitudes(a, b) : SubtractMagnitudes(b, a);
    }
    return Normalised(std::move(sum));
}

int Compare(const ExactDecimal& A, const ExactDecimal& B) {
    const auto sign = [](const ExactDecimal& value) { return value.IsZero() ? 0 : (value.Negative ? -1 : 1); };
    if (sign(A) != sign(B)) return sign(A) < sign(B) ? -1 : 1;
    if (sign(A) == 0) return 0;
    // Normalised coefficients have no leading zero, so the place of the first
    // digit orders the magnitudes before any digit is read; no exponent, however
    // far out, is ever written out in zeros.
    int magnitude = 0;
    const std::int64_t orderA = A.Exponent + static_cast<std::int64_t>(A.Digits.size());
    const std::int64_t orderB = B.Exponent + static_cast<std::int64_t>(B.Digits.size());
    if (orderA != orderB) {
        magnitude = orderA < orderB ? -1 : 1;
    } else {
        // Same first place: the digits compared one by one, a missing digit a
        // zero (and a normalised coefficient ends in no zero, so the longer of
        // two that agree is the larger).
        const std::size_t common = std::min(A.Digits.size(), B.Digits.size());
        std::size_t i = 0;
        while (i < common && A.Digits[i] == B.Digits[i]) ++i;
        if (i < common) {
            magnitude = A.Digits[i] < B.Digits[i] ? -1 : 1;
        } else if (A.Digits.size() != B.Digits.size()) {
            magnitude = A.Digits.size() < B.Digits.size() ? -1 : 1;
        }
    }
    return sign(A) * magnitude;
}

ExactDecimal ExactSizeOf(std::string_view NumberText, double Size) {
    ExactDecimal typed;
    if (DecimalFromNumberText(NumberText, typed) && ToDouble(typed) == Size) return typed;
    return DecimalFromDouble(Size);
}

double ToDouble(const ExactDecimal& Value) {
    if (Value.IsZero()) return 0.0;
    // A coefficient below 2^53 and a power of ten that a double holds exactly
    // (up to 10^22): one multiplication or division, correctly rounded as
    // every IEEE operation is, is the nearest double (Clinger's fast path).
    static constexpr double ExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (Value.Digits.size() <= 15 && Value.Exponent >= -22 && Value.Exponent <= 22) {
        const auto coefficient = static_cast<double>(CoefficientOf(Value.Digits));
        const double magnitude = Value.Exponent >= 0 ? coefficient * ExactPowers[Value.Exponent]
                                                     : coefficient / ExactPowers[-Value.Exponent];
        return Value.Negative ? -magnitude : magnitude;
    }
    std::string text;
    text.reserve(Value.Digits.size() + 24);
    if (Value.Negative) text += '-';
    text += Value.Digits;
    text += 'e';
    text += std::to_string(Value.Exponent);
    double result = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
    if (error == std::errc::result_out_of_range) {
        // Beyond the doubles: the value's side of the range.
        const bool large = Value.Exponent + static_cast<std::int64_t>(Value.Digits.size()) > 0;
        result = large ? HUGE_VAL : 0.0;
        return Value.Negative ? -result : result;
    }
    return result;
}

std::size_t DecimalTextInto(char* Buffer, std::size_t Capacity, const ExactDecimal& Value) {
    if (Value.IsZero()) {
        if (Capacity < 1) return 0;
        Buffer[0] = '0';
        return 1;
    }
    const std::string& digits = Value.Digits;
    const auto length = static_cast<std::int64_t>(digits.size());
    const std::int64_t exponent = Value.Exponent;
    // The plain forms only, at most 20 zeros: the longest is the sign, "0.", the zeros and the digits.
    const bool plain = (exponent >= 0 && exponent <= 20) || (exponent < 0 && -exponent - length <= 20);
    if (!plain || static_cast<std::size_t>(length) + 23 > Capacity) return 0;
    char* out = Buffer;
    if (Value.Negative) *out++ = '-';
    if (exponent >= 0) {
        out = std::copy(digits.begin(), digits.end(), out);
        out = std::fill_n(out, exponent, '0');
    } else if (-exponent < length) {
        const auto point = static_cast<std::ptrdiff_t>(length + exponent);
        out = std::copy(digits.begin(), digits.begin() + point, out);
        *out++ = '.';
        out = std::copy(digits.begin() + point, digits.end(), out);
    } else {
        *out++ = '0';
        *out++ = '.';
        out = std::fill_n(out, -exponent - length, '0');
        out = std::copy(digits.begin(), digits.end(), out);
    }
    return static_cast<std::size_t>(out - Buffer);
}

void AppendDecimal(std::string& Out, const ExactDecimal& Value) {
    char text[64];
    if (const std::size_t length = DecimalTextInto(text, sizeof text, Value); length != 0) {
        Out.append(text, length);
        return;
    }
    // Too many digits for the buffer: the same plain form, written in place.
    const std::size_t start = Out.size();
    const std::size_t room = Value.Digits.size() + 23;
    Out.resize(start + room);
    const std::size_t written = DecimalTextInto(Out.data() + start, room, Value);
    Out.resize(start + written);
    if (written != 0) return;
    // More than 20 zeros in the plain form: an exponent instead; never zero,
    // which always fits.
    if (Value.Negative) Out += '-';
    const std::string& digits = Value.Digits;
    const auto length = static_cast<std::int64_t>(digits.size());
    Out += digits.front();
    if (length > 1) {
        Out += '.';
        Out.append(digits, 1);
    }
    Out += 'e';
    Out += std::to_string(Value.Exponent + length - 1);
}

std::string DecimalText(const ExactDecimal& Value) {
    std::string text;
    text.reserve(Value.Digits.size() + 8);
    AppendDecimal(text, Value);
    return text;
}
