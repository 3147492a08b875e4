#pragma once
// Decimal numbers held exactly. The data files hold whole tenths of a
// micrometre and the user types decimal sizes, so every figure the panel shows
// is an exact decimal; computing it in binary floating point would put some
// halves just below the tie and round them the wrong way.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct ExactDecimal {
    bool Negative = false;
    std::string Digits;         // the coefficient's digits, no leading zero; empty for zero
    std::int64_t Exponent = 0;  // the value is Digits * 10^Exponent

    bool IsZero() const { return Digits.empty(); }
};

// A count of tenths of a micrometre, in millimetres (n * 10^-4).
ExactDecimal DecimalFromTenths(std::int64_t Tenths);

// The exact value of a double (every finite double is a finite decimal);
// infinities and NaN give zero.
ExactDecimal DecimalFromDouble(double Value);

// A number text as the size parser validates it: an optional '-', digits with
// at most one '.', an optional exponent ("e", sign, digits). Nothing for any
// other text.
bool DecimalFromNumberText(std::string_view Text, ExactDecimal& Result);

ExactDecimal Sum(const ExactDecimal& A, const ExactDecimal& B);

// -1, 0 or 1 as A is below, equal to or above B, exactly.
int Compare(const ExactDecimal& A, const ExactDecimal& B);

// The size a lookup places in its range: the number text it was read from
// ("50.0000000000000001") when that text is the one Size was read from (its
// nearest double is Size), otherwise Size's own exact value. A double cannot
// tell a size just over a range's bound from the bound itself.
ExactDecimal ExactSizeOf(std::string_view NumberText, double Size);

// The nearest double (correctly rounded).
double ToDouble(const ExactDecimal& Value);

// The shortest plain text of the value with a point, as JSON writes a number:
// "50.00000001", "-0.025", "0"; an exponent ("1e-300") only where the plain
// form would need more than 20 zeros.
std::string DecimalText(const ExactDecimal& Value);
// The same text appended to Out, for a writer that builds a long text in one string.
void AppendDecimal(std::string& Out, const ExactDecimal& Value);
// The same text written into Buffer, its length returned, when it is a plain
// one (no exponent) of at most Capacity - 23 digits: every figure shown. 0
// otherwise, with nothing written: the caller then takes DecimalText.
std::size_t DecimalTextInto(char* Buffer, std::size_t Capacity, const ExactDecimal& Value);
