#pragma once
// The keys by which lookups find the records of the two data files. A lookup
// takes the first record in the file whose key is the query's; the build lists
// where that record lies in the files it made (engine/record_index.h).
#include <cstdint>
#include <cstring>

// "pasmir.dan": the first eight bytes of the record (side, grade, letter
// length, the two letter bytes, range, two reserved bytes), masked as a query
// of the record's own letter length masks them: the spare letter byte of a
// one-letter record and the reserved bytes are left out. A record of no or of
// more than two letters matches no query.
inline bool ToleranceKeyOf(const std::uint8_t* record, std::uint64_t& key) {
    const std::uint8_t length = record[2];
    if (length != 1 && length != 2) return false;
    const std::uint8_t maskBytes[8] = {0xFF, 0xFF, 0xFF, 0xFF, static_cast<std::uint8_t>(length == 2 ? 0xFF : 0x00),
                                       0xFF, 0,    0};
    std::uint64_t head, mask;
    std::memcpy(&head, record, sizeof head);
    std::memcpy(&mask, maskBytes, sizeof mask);
    key = head & mask;
    return true;
}

// The difference between the keys of one class at two neighbouring size
// ranges: the range is the sixth byte of the key.
inline std::uint64_t ToleranceKeyRangeStep() {
    const std::uint8_t stepBytes[8] = {0, 0, 0, 0, 0, 1, 0, 0};
    std::uint64_t step;
    std::memcpy(&step, stepBytes, sizeof step);
    return step;
}

// "t_ogolne.dan": the range, the class's length and its letter. A record whose
// class has more than one character matches none.
// The key of a general record or query: its range, its class's length and letter.
inline std::uint64_t GeneralKey(std::uint8_t range, std::uint8_t length, std::uint8_t letter) {
    return std::uint64_t{range} << 16 | std::uint64_t{length} << 8 | letter;
}

inline bool GeneralKeyOf(const std::uint8_t* record, std::uint64_t& key) {
    const std::uint8_t length = record[0];
    if (length > 1) return false;
    key = GeneralKey(record[2], length, length == 1 ? record[1] : 0);
    return true;
}

// The difference between the keys of one class at two neighbouring ranges.
inline constexpr std::uint64_t GeneralKeyRangeStep = std::uint64_t{1} << 16;
