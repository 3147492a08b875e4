/*
 * Copies text one UTF-8 sequence at a time, replacing control characters and undecodable bytes
 * with visible escapes.
 */
#include "cli/printable.h"

#include <cstdint>
#include <cstdio>

#include "core/utf8_sequence.h"

namespace {

void AppendEscaped(std::string& out, unsigned char byte) {
    // Room for the backslash, the x, two hex digits and the terminating null.
    char escape[5];
    std::snprintf(escape, sizeof escape, "\\x%02x", byte);
    out += escape;
}

bool IsControl(std::uint32_t codePoint) { return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F); }

}  // namespace

std::string Printable(std::string_view Text) {
    std::string out;
    out.reserve(Text.size());
    while (!Text.empty()) {
        std::uint32_t codePoint = 0;
        const std::size_t length = Utf8SequenceAt(Text, codePoint);
        // Length 0 marks a byte that starts no valid sequence; one byte is then consumed, so the
        // loop still advances.
        if (length == 0 || IsControl(codePoint)) {
            // A control written as two bytes is escaped byte by byte, as it came.
            const std::size_t bytes = length == 0 ? 1 : length;
            // U+0085, stored as C2 85, comes out as \xc2\x85.
            for (std::size_t i = 0; i < bytes; ++i) AppendEscaped(out, static_cast<unsigned char>(Text[i]));
            Text.remove_prefix(bytes);
        } else {
            out.append(Text.substr(0, length));
            Text.remove_prefix(length);
        }
    }
    return out;
}
