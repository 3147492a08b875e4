#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

// The run-time library's conversion error; its text is shown as it stands.
class ConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Strict whole-number conversion: optional sign, decimal digits, nothing else,
// within the 32-bit range. Anything else raises
// ConvertError("'<text>' is not a valid integer value").
std::int32_t StrToInt(std::string_view Text);
