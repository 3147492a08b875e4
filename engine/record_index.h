#pragma once
// What the build knows of a data file it made, besides its length and digest:
// the digest of each block, so that a program making one or two lookups can
// check the blocks it reads instead of the whole file, and where the first
// record of each key lies, so that it reads no block but the one it needs.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/sha256.h"

// Gives the key of a record by which a lookup finds it, or false when the
// record can match no lookup at all.
using RecordKeyFunction = bool (*)(const std::uint8_t* record, std::uint64_t& key);

// The blocks whose digests are recorded: CheckedBlockSize bytes each, the last
// one the rest of the file.
inline constexpr std::size_t CheckedBlockSize = 4096;

// Keys FirstKey, FirstKey + Step, ... (Count of them) whose first records are
// FirstRecord, FirstRecord + 1, ...: one class over its size ranges.
struct KeyRun {
    std::uint64_t FirstKey = 0;
    std::uint32_t FirstRecord = 0;
    std::uint32_t Count = 0;
};

// The first record of every key in a file, as runs in the order of their keys:
// no key of the file lies between two keys of one run but that run's own.
struct RecordIndex {
    RecordKeyFunction KeyOf = nullptr;
    std::size_t RecordSize = 0;
    std::uint64_t Step = 0;
    std::span<const KeyRun> Runs;

    bool Describes(RecordKeyFunction keyOf, std::size_t recordSize) const {
        return KeyOf != nullptr && KeyOf == keyOf && RecordSize == recordSize;
    }
    // The position of the first record of `key`; none when the file has no record of it.
    std::optional<std::size_t> FirstWithKey(std::uint64_t key) const;
};

// What the build writes into the program for a file it made.
std::vector<Sha256Digest> BlockDigestsOf(std::span<const std::uint8_t> bytes);
std::vector<KeyRun> KeyRunsOf(std::span<const std::uint8_t> bytes, RecordKeyFunction keyOf, std::size_t recordSize,
                              std::uint64_t step);
