#pragma once
// The general floating format of the result panel: a value rounded to a number
// of significant digits, written in fixed notation where it is readable that way
// and in scientific notation otherwise. No Qt and no C locale: the caller passes
// the decimal separator of the user's regional settings.
#include <string>
#include <string_view>

#include "core/exact_decimal.h"

// Rounds Value to SignificantDigits digits (a dropped remainder of half a unit or
// more goes away from zero, judged on the exact binary value), drops trailing
// zeros, writes zero as "0" and "-" only before a negative value. Fixed notation
// while the rounded magnitude lies in [0.0001, 10^SignificantDigits); otherwise
// d[<sep>ddd]E[-]x with the exponent padded with leading zeros to at least
// MinExponentDigits digits. Infinities and NaN come out as "INF", "-INF", "NAN".
std::string FormatGeneral(double Value, int SignificantDigits, int MinExponentDigits,
                          std::string_view DecimalSeparator);

// The same format for an exact decimal: the dropped digits are the value's own,
// so a half is always a half.
std::string FormatGeneral(const ExactDecimal& Value, int SignificantDigits, int MinExponentDigits,
                          std::string_view DecimalSeparator);
