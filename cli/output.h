#pragma once
// pasmir-calc's writes. A write that fails is a failure whatever the stream's
// buffering: a line-buffered or unbuffered stream has written (and failed)
// before the flush, so its error flag is what tells.
#include <cstdio>
#include <string_view>

inline void Write(std::FILE* stream, std::string_view text) { std::fwrite(text.data(), 1, text.size(), stream); }

// Flushes `stream`; true when everything written to it so far arrived.
inline bool OutputWritten(std::FILE* stream) { return std::fflush(stream) == 0 && !std::ferror(stream); }
