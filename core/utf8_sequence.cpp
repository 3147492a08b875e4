/*
 * Decodes and checks one UTF-8 sequence: the lead byte gives the length and the smallest code
 * point allowed at it, each continuation byte adds six bits, and the range is checked last, on the
 * finished value.
 */
#include "core/utf8_sequence.h"

std::size_t Utf8SequenceAt(std::string_view Text, std::uint32_t& CodePoint) {
    const auto lead = static_cast<unsigned char>(Text[0]);
    std::size_t length = 0;
    std::uint32_t minimum = 0;
    if (lead < 0x80) {
        CodePoint = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, minimum = 0x80, CodePoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, minimum = 0x800, CodePoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, minimum = 0x10000, CodePoint = lead & 0x07;
    } else {
        return 0;
    }
    if (Text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(Text[i]);
        if ((next & 0xC0) != 0x80) return 0;
        CodePoint = (CodePoint << 6) | (next & 0x3F);
    }
    const bool surrogate = CodePoint >= 0xD800 && CodePoint <= 0xDFFF;
    // C0 80 decodes to 0, below the two-byte minimum 0x80, so it is refused.
    return CodePoint < minimum || CodePoint > 0x10FFFF || surrogate ? 0 : length;
}
