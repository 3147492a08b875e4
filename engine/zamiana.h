#pragma once
#include <string>
#include <string_view>

// The typed nominal size as a number: a decimal comma or point, an optional
// exponent; 0.0 for empty text or text that is not entirely a number.
// Independent of the process locale.
double ParseDecimal(std::string_view Text);

// The text ParseDecimal reads its number from: the first comma made a point,
// leading spaces and a '+' sign dropped ("-12.5e3"); empty when the text is not
// entirely a number. The digits as typed, for figures computed exactly.
std::string DecimalNumberText(std::string_view Text);
