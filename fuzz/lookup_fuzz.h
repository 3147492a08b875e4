#pragma once
// What the lookup targets share: the fuzzer's bytes written as a data file and
// bound, so that a lookup reads them exactly as it reads a real file; a count of
// leading records that moves the rest across the file layer's read buffer;
// nominal sizes on and beside every range bound; and the check of how a lookup
// ended.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/calc_state.h"
#include "engine/record_file.h"
#include "engine/wybor_zakresu.h"

inline void Check(bool holds) {
    if (!holds) std::abort();
}

// The file `name` in a directory of its own, one per fuzzing process, so that
// an error text names the file as it names the real one; removed at the end.
inline std::string WriteFuzzFile(const char* name, const std::vector<std::uint8_t>& bytes) {
    static const std::string path = [name] {
        static std::string directory = "/tmp/pasmir-fuzz-XXXXXX";
        static std::string made;
        if (::mkdtemp(directory.data()) == nullptr) std::abort();
        made = directory + "/" + name;
        std::atexit([] {
            std::remove(made.c_str());
            ::rmdir(directory.c_str());
        });
        return made;
    }();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) std::abort();
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) std::abort();
    if (std::fclose(file) != 0) std::abort();
    return path;
}

// The file layer reads this many bytes at a time.
inline constexpr std::size_t ReadBufferBytes = 256 * 1024;

// How many leading records come before the fuzzer's own bytes, from two of its
// bytes: a few, or so many that the rest lies within 512 records of the end of
// the first or the second read buffer (a record of 12 bytes straddles them).
inline std::size_t LeadingRecords(std::uint8_t low, std::uint8_t high, std::size_t recordSize) {
    const std::size_t offset = (low | (high & 0x03) << 8);  // 0..1023
    const std::size_t perBuffer = ReadBufferBytes / recordSize;
    switch (high >> 6) {
        case 0: return offset & 0xFF;
        case 1: return perBuffer - 512 + offset;
        case 2: return 2 * perBuffer - 512 + offset;
        default: return 0;
    }
}

// `count` copies of `record` followed by `tail`.
inline std::vector<std::uint8_t> FileOf(std::size_t count, const std::vector<std::uint8_t>& record,
                                        const std::uint8_t* tail, std::size_t tailSize) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(count * record.size() + tailSize);
    for (std::size_t i = 0; i < count; ++i) bytes.insert(bytes.end(), record.begin(), record.end());
    bytes.insert(bytes.end(), tail, tail + tailSize);
    return bytes;
}

// Every bound of `bounds`, each with its two neighbouring doubles, plus `extra`.
template <std::size_t N>
std::vector<double> SizesAround(const std::array<double, N>& bounds, std::initializer_list<double> extra) {
    std::vector<double> sizes(extra);
    for (double bound : bounds) {
        sizes.push_back(std::nextafter(bound, 0.0));
        sizes.push_back(bound);
        sizes.push_back(std::nextafter(bound, 1e9));
    }
    return sizes;
}

inline std::int32_t LittleEndian32(const std::uint8_t* p) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                                     static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24);
}

// How a lookup ends, as the plain reading of the file predicts it.
enum class LookupEnd { Found, NoRecord, ReadBeyondEnd, InvalidRecord };

// Runs `lookup` and checks that it ended as `expected` says: with no error and
// the file closed when a record matched or none did; with "Read beyond end of
// file" when the scan ran into the end; with "Invalid record in <fileName>" and
// the file closed when the matched record is unsound.
template <class Lookup>
void CheckOutcome(LookupEnd expected, Lookup lookup, const std::string& fileName, const RecordFile& file) {
    int code = 0;
    std::string text;
    try {
        lookup();
    } catch (const InOutError& error) {
        code = error.ErrorCode();
        text = error.what();
    }
    switch (expected) {
        case LookupEnd::Found:
        case LookupEnd::NoRecord:
            Check(code == 0 && !file.IsOpen());
            break;
        case LookupEnd::ReadBeyondEnd:
            Check(code == IoErrorCode::ReadBeyondEnd && text == "Read beyond end of file");
            break;
        case LookupEnd::InvalidRecord:
            Check(code == IoErrorCode::InvalidRecord && text == "Invalid record in " + fileName);
            Check(!file.IsOpen());
            break;
    }
}
