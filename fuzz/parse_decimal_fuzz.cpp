// Any text typed into the size box: the parser never crashes and its result is
// always a finite number (0.0 for anything that is not one).
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/str_to_int.h"
#include "engine/zamiana.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    double value = ParseDecimal(text);
    if (!std::isfinite(value)) std::abort();
    try {
        (void)StrToInt(text);
    } catch (const ConvertError&) {
    }
    return 0;
}
