#pragma once
#include <optional>
#include <string_view>

// The typed nominal size as a number: a decimal comma or point, an optional
// exponent; 0.0 for empty text or text that is not entirely a number.
// Independent of the process locale.
double ParseDecimal(std::string_view Text);

// The same number, or none for text that is not entirely a number (empty text
// included) or lies beyond a double: where a typed 0 and a mistyped text must
// be told apart.
std::optional<double> ParseDecimalNumber(std::string_view Text);
