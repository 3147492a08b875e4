// Any double in any of the panel's precisions: the text is short, has at most
// one separator and, read back, lies within half a unit of the last kept digit.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/number_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < sizeof(double) + 1) return 0;
    double value;
    std::memcpy(&value, data, sizeof value);
    const int digits = 4 + data[sizeof(double)] % 5;  // 4..8, the panel's precisions
    const int exponentDigits = (data[sizeof(double)] & 0x80) ? 4 : 1;
    std::string text = FormatGeneral(value, digits, exponentDigits, ",");
    if (text.size() > 32) std::abort();
    // Subnormals carry fewer digits than the format asks for, and near the top of
    // the range the rounded text may lie beyond the largest double.
    const double magnitude = std::fabs(value);
    if (!std::isfinite(value) || (value != 0.0 && magnitude < DBL_MIN) || magnitude > 1e300) return 0;
    std::string readable = text;
    auto comma = readable.find(',');
    if (comma != std::string::npos) {
        if (readable.find(',', comma + 1) != std::string::npos) std::abort();
        readable[comma] = '.';
    }
    double back = std::strtod(readable.c_str(), nullptr);  // the fuzzer runs in the C locale
    if (value != 0.0) {
        double relative = std::fabs(back - value) / std::fabs(value);
        if (relative > 5.0 * std::pow(10.0, -digits) + 1e-15) std::abort();
    } else if (back != 0.0) {
        std::abort();
    }
    return 0;
}
