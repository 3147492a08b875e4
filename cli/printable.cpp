/*
 * Copies text sequence by sequence, letting well-formed UTF-8 through unchanged and turning
 * control characters and stray bytes into \xHH.
 */
#include "cli/printable.h"

#include <cstdint>
#include <cstdio>

namespace {

void AppendEscaped(std::string& out, unsigned char byte) {
    // Backslash, x, two hex digits and the closing zero make five.
    char escape[5];
    std::snprintf(escape, sizeof escape, "\\x%02x", byte);
    out += escape;
}

// The length of the well-formed UTF-8 sequence at `text`'s start and its code
// point, or 0 when the bytes there are no such sequence.
std::size_t SequenceAt(std::string_view text, std::uint32_t& codePoint) {
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    std::uint32_t minimum = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        // The minimum is the smallest code point that needs this length. C0 AF decodes to 0x2F,
        // below 0x80, and is refused as overlong.
        length = 2, minimum = 0x80, codePoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, minimum = 0x800, codePoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, minimum = 0x10000, codePoint = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) return 0;
        // Each further byte adds six bits: C3 98 gives 0x03, then 0xC0 + 0x18 = 0xD8.
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    return codePoint < minimum || codePoint > 0x10FFFF || surrogate ? 0 : length;
}

// Takes the decoded value, not a byte: 0x9B is a control, while the byte 9B may also be a
// legitimate part of a longer character.
bool IsControl(std::uint32_t codePoint) { return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F); }

}  // namespace

std::string Printable(std::string_view Text) {
    std::string out;
    out.reserve(Text.size());
    while (!Text.empty()) {
        std::uint32_t codePoint = 0;
        const std::size_t length = SequenceAt(Text, codePoint);
        if (length == 0 || IsControl(codePoint)) {
            // A control written as two bytes is escaped byte by byte, as it came.
            const std::size_t bytes = length == 0 ? 1 : length;
            for (std::size_t i = 0; i < bytes; ++i) AppendEscaped(out, static_cast<unsigned char>(Text[i]));
            // A malformed sequence gives up only its first byte, so a good character right behind
            // it is still recognised. At least one byte goes in each pass, which ends the loop.
            Text.remove_prefix(bytes);
        } else {
            out.append(Text.substr(0, length));
            Text.remove_prefix(length);
        }
    }
    return out;
}
