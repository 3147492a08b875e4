#include "engine/str_to_int.h"

#include <limits>

std::int32_t StrToInt(std::string_view Text) {
    const auto invalid = [&] { return ConvertError("'" + std::string(Text) + "' is not a valid integer value"); };

    std::size_t i = 0;
    bool negative = false;
    if (i < Text.size() && (Text[i] == '+' || Text[i] == '-')) {
        negative = Text[i] == '-';
        ++i;
    }
    if (i == Text.size()) throw invalid();

    // The magnitude may reach 2^31 for a negative number; checking after every
    // digit keeps it far inside 64 bits however long the text is.
    const std::int64_t limit = negative ? -static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min())
                                        : std::numeric_limits<std::int32_t>::max();
    std::int64_t magnitude = 0;
    for (; i < Text.size(); ++i) {
        const char c = Text[i];
        if (c < '0' || c > '9') throw invalid();
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > limit) throw invalid();
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}
