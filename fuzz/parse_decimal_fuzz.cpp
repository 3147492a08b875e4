// Any text typed into the size box: the parser never crashes and its result is
// always a finite number (0.0 for anything that is not one); the exact decimal
// of the same text is that number before rounding to a double, and sums with
// it are exact.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/exact_decimal.h"
#include "engine/str_to_int.h"
#include "engine/zamiana.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    double value = ParseDecimal(text);
    if (!std::isfinite(value)) std::abort();

    const std::string number = DecimalNumberText(text);
    ExactDecimal exact;
    if (DecimalFromNumberText(number, exact) == number.empty()) std::abort();
    // Zero also stands for a number beyond the doubles, which no figure uses.
    if (value != 0.0) {
        if (ToDouble(exact) != value) std::abort();
        const std::int64_t deviation = size > 0 ? static_cast<std::int8_t>(data[0]) * 1000 : 0;
        const ExactDecimal there = Sum(exact, DecimalFromTenths(deviation));
        const ExactDecimal back = Sum(there, DecimalFromTenths(-deviation));
        if (back.Digits != exact.Digits || back.Exponent != exact.Exponent || back.Negative != exact.Negative) {
            std::abort();
        }
    }
    try {
        (void)StrToInt(text);
    } catch (const ConvertError&) {
    }
    return 0;
}
