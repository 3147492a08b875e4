#pragma once
// Telling well-formed UTF-8 from bytes that are not (RFC 3629): what the
// programs write as text or JSON shows such bytes escaped, never raw.
#include <cstddef>
#include <cstdint>
#include <string_view>

// The length of the well-formed UTF-8 sequence at Text's start (1 to 4) and
// its code point, or 0 when the bytes there are no such sequence (a stray
// continuation byte, a cut sequence, an overlong form, a surrogate, a code
// point beyond U+10FFFF). Text is not empty.
std::size_t Utf8SequenceAt(std::string_view Text, std::uint32_t& CodePoint);
