#include "core/designation.h"

#include "engine/str_to_int.h"

namespace {

// Byte length of the UTF-8 character that starts at Text[pos]. A byte that does
// not start a well-formed sequence counts as one character of its own.
std::size_t CharacterLength(std::string_view Text, std::size_t pos) {
    const auto lead = static_cast<unsigned char>(Text[pos]);
    std::size_t length = 1;
    if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
    } else if (lead >= 0xE0) {
        length = lead <= 0xEF ? 3 : 1;
    } else if (lead >= 0xC2) {
        length = 2;
    }
    if (pos + length > Text.size()) return 1;
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(Text[pos + i]) & 0xC0) != 0x80) return 1;
    }
    return length;
}

// Byte offset of character number `index` (0-based), or Text.size() when the
// text has fewer characters.
std::size_t OffsetOfCharacter(std::string_view Text, std::size_t index) {
    std::size_t pos = 0;
    for (std::size_t n = 0; n < index && pos < Text.size(); ++n) pos += CharacterLength(Text, pos);
    return pos;
}

// Characters first..first+count-1 (0-based), as many of them as exist.
std::string Characters(std::string_view Text, std::size_t first, std::size_t count) {
    const std::size_t begin = OffsetOfCharacter(Text, first);
    const std::size_t end = begin + OffsetOfCharacter(Text.substr(begin), count);
    return std::string(Text.substr(begin, end - begin));
}

}  // namespace

FieldDesignation SplitDesignation(std::string_view Text, std::string_view TwoLetterPrefix) {
    if (!TwoLetterPrefix.empty() && Text.substr(0, TwoLetterPrefix.size()) == TwoLetterPrefix) {
        return {std::string(TwoLetterPrefix), Characters(Text, 2, 3)};
    }
    return {Characters(Text, 0, 1), Characters(Text, 1, 3)};
}

std::string BasicFieldGradeText(std::string_view Text) { return Characters(Text, 1, 3); }

std::uint8_t GradeFromText(std::string_view Text) {
    // Two's complement low byte: 256 gives 0, -1 gives 255, as a byte store would.
    return static_cast<std::uint8_t>(static_cast<std::uint32_t>(StrToInt(Text)) & 0xFFu);
}
