#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

// The error of a text that is no whole number (StrToInt); the error box shows
// its text as it stands.
class ConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Strict whole-number conversion: optional sign, decimal digits, nothing else,
// within the 32-bit range. Anything else raises
// ConvertError("'<text>' is not a valid integer value").
std::int32_t StrToInt(std::string_view Text);
