#pragma once
#include <string_view>

// The typed nominal size as a number: a decimal comma or point, an optional
// exponent; 0.0 for empty text or text that is not entirely a number.
// Independent of the process locale.
double ParseDecimal(std::string_view Text);
