/*
 * Packs a file's key-to-first-record table into runs of evenly spaced keys and searches them by
 * bisection. The search needs the runs in ascending key order, as KeyRunsOf emits them, and the
 * same step they were built with.
 */
#include "engine/record_index.h"

#include <algorithm>
#include <map>

std::optional<std::size_t> RecordIndex::FirstWithKey(std::uint64_t key) const {
    // The last run that starts at or below the key is the only one that can hold it.
    const auto after = std::upper_bound(Runs.begin(), Runs.end(), key,
                                        [](std::uint64_t k, const KeyRun& run) { return k < run.FirstKey; });
    if (after == Runs.begin() || Step == 0) return std::nullopt;
    const KeyRun& run = *(after - 1);
    const std::uint64_t offset = key - run.FirstKey;
    // With FirstKey 10, Step 5 and Count 3, key 20 gives the run's third record; 12 falls between
    // keys and 25 past the end.
    if (offset % Step != 0 || offset / Step >= run.Count) return std::nullopt;
    return std::size_t{run.FirstRecord} + static_cast<std::size_t>(offset / Step);
}

std::vector<Sha256Digest> BlockDigestsOf(std::span<const std::uint8_t> bytes) {
    std::vector<Sha256Digest> digests;
    // 5000 bytes give two digests, over 4096 and 904 bytes.
    for (std::size_t at = 0; at < bytes.size(); at += CheckedBlockSize)
        digests.push_back(Sha256(bytes.subspan(at, std::min(CheckedBlockSize, bytes.size() - at))));
    return digests;
}

std::vector<KeyRun> KeyRunsOf(std::span<const std::uint8_t> bytes, RecordKeyFunction keyOf, std::size_t recordSize,
                              std::uint64_t step) {
    std::map<std::uint64_t, std::uint32_t> first;
    std::uint64_t key = 0;
    // An incomplete tail is left out; try_emplace keeps the lowest position of a repeated key.
    for (std::size_t i = 0; i < bytes.size() / recordSize; ++i)
        if (keyOf(bytes.data() + i * recordSize, key)) first.try_emplace(key, static_cast<std::uint32_t>(i));
    std::vector<KeyRun> runs;
    for (const auto& [k, record] : first) {
        if (!runs.empty()) {
            KeyRun& last = runs.back();
            // Key and record must both advance in step, or a new run starts.
            if (k - last.FirstKey == step * last.Count && record == last.FirstRecord + last.Count) {
                ++last.Count;
                continue;
            }
        }
        runs.push_back({k, record, 1});
    }
    return runs;
}
