// What the build recorded of the data files it made must describe them: the
// digest of each block, and the first record of every key. A lookup of the
// build's files read by blocks must then give exactly what they give read
// whole, for every class at every size range.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <string>
#include <vector>

#include "engine/built_data.h"
#include "engine/calc_state.h"
#include "engine/data_files.h"
#include "engine/proc.h"
#include "engine/record_keys.h"
#include "engine/records.h"
#include "support/fixture_files.h"

namespace {

const std::string BuiltDir = std::string(PASMIR_BUILT_DATA_DIR) + "/";

// Works out size, digests and first records afresh from the file's bytes and holds the build's
// record to them. keyOf writes a record's key through its second argument and returns false for a
// record that has none; such a record takes no part in the index check.
void ExpectDescribes(const ExpectedContent& content, const std::vector<std::uint8_t>& bytes,
                     RecordKeyFunction keyOf, std::size_t recordSize) {
    EXPECT_EQ(content.Size, bytes.size());
    EXPECT_EQ(content.Digest, Sha256(bytes));
    // The count is the size divided by CheckedBlockSize, rounded up, so a shorter last block has
    // its own digest. This must stop the function on a mismatch: with surplus digests the loop
    // below would take a subspan beyond the end of the bytes.
    ASSERT_EQ(content.BlockDigests.size(), (bytes.size() + CheckedBlockSize - 1) / CheckedBlockSize);
    for (std::size_t block = 0; block < content.BlockDigests.size(); ++block) {
        const std::size_t at = block * CheckedBlockSize;
        EXPECT_EQ(content.BlockDigests[block],
                  Sha256(std::span(bytes).subspan(at, std::min(CheckedBlockSize, bytes.size() - at))))
            << "block " << block;
    }
    ASSERT_TRUE(content.Index.Describes(keyOf, recordSize));
    // try_emplace leaves an entry that is already there alone, so for a key held by records 4 and
    // 9 the map keeps 4, the first.
    std::map<std::uint64_t, std::size_t> first;
    std::uint64_t key = 0;
    for (std::size_t i = 0; i < bytes.size() / recordSize; ++i)
        if (keyOf(bytes.data() + i * recordSize, key)) first.try_emplace(key, i);
    for (const auto& [k, position] : first) EXPECT_EQ(content.Index.FirstWithKey(k), position) << std::hex << k;
    // Keys beside every key of the file that the file does not hold.
    std::size_t absent = 0;
    // The arithmetic is unsigned, so k - 1 for a key of 0 wraps to the largest value, which is
    // simply one more key to ask for. Neighbours that are keys themselves are passed over.
    for (const auto& [k, position] : first)
        for (std::uint64_t other : {k + 1, k - 1, k + content.Index.Step, k - content.Index.Step})
            if (!first.contains(other)) {
                EXPECT_FALSE(content.Index.FirstWithKey(other).has_value()) << std::hex << other;
                ++absent;
            }
    // Without this, a file whose neighbouring keys were all present would pass with no absent key
    // asked for.
    EXPECT_GT(absent, 0u);
}

TEST(BuiltDataIndex, DescribesTheFilesTheBuildMade) {
    ExpectDescribes(BuiltToleranceFile, ReadBytes(BuiltDir + ToleranceFileName), ToleranceKeyOf, ToleranceRecordSize);
    ExpectDescribes(BuiltGeneralFile, ReadBytes(BuiltDir + GeneralFileName), GeneralKeyOf, GeneralRecordSize);
}

// The outcome of one lookup as plain values, so that two runs compare with ==. Upper and Lower
// stay 0 when nothing is found; ValueFound tells that apart from deviations that really are 0.
struct Figures {
    int Error = 0;
    std::int32_t Upper = 0, Lower = 0;
    std::uint8_t ValueFound = 0;
    bool operator==(const Figures&) const = default;
};

// Every class of the tolerance file (and a few it lacks) at a size in each of
// its ranges, and every general class at each of its ranges.
std::vector<Figures> EveryLookup() {
    std::vector<Figures> all;
    // Runs one lookup and appends its outcome, failed or not, so that the same index means the
    // same lookup in both runs.
    auto take = [&](auto&& lookup) {
        Figures f;
        std::optional<FoundDeviations> found;
        f.Error = InOutErrorOf([&] { found = lookup(); });
        if (found) {
            f.Upper = found->Upper;
            f.Lower = found->Lower;
            f.ValueFound = 1;
        }
        all.push_back(f);
    };
    const std::vector<std::uint8_t> bytes = ReadBytes(BuiltDir + ToleranceFileName);
    std::set<std::tuple<std::uint8_t, std::string, std::uint8_t>> classes;
    // A record holds the hole flag in byte 0, the grade in byte 1, the length of the letters in
    // byte 2 and the letters from byte 3. The set keeps one entry for a class that has records at
    // several size ranges, and its fixed order gives both runs the same sequence.
    for (std::size_t at = 0; at + ToleranceRecordSize <= bytes.size(); at += ToleranceRecordSize)
        classes.insert({bytes[at], std::string(reinterpret_cast<const char*>(&bytes[at + 3]), bytes[at + 2]), bytes[at + 1]});
    classes.insert({1, "ZZ", 7});
    classes.insert({0, "h", 19});
    const double sizes[] = {0.5, 2, 4, 5, 8,   12,  15,  20,  28,  35,  45,  50,  60,  75,  90,  105,
                            115, 130, 145, 155, 170, 190, 210, 240, 270, 300, 330, 375, 425, 475, 530, 590,
                            650, 750, 850, 950, 1050, 1200, 1400, 1700, 1900, 2100, 2400, 2700, 3150};
    for (const auto& entry : classes)
        for (double size : sizes)
            take([&] {
                const auto& [hole, letter, grade] = entry;
                return FindDeviations(State.ToleranceFile, hole, letter, grade, size);
            });
    // "x" is no general class, so a lookup without a match is compared as well.
    for (const char* general : {"f", "m", "c", "v", "x"})
        for (double size : {0.5, 3.0, 6.0, 30.0, 120.0, 400.0, 1000.0, 2000.0, 4000.0, 5000.0})
            take([&] { return FindGeneralTolerance(State.GeneralFile, general, size); });
    return all;
}

TEST(BuiltDataIndex, ReadingByBlocksGivesWhatReadingWholeGives) {
    CheckingBoundDataFiles checked;
    FileMode = FileOpenMode::ReadOnly;
    // EveryLookup reads the global State, so the files must be bound before it runs, and its
    // figures are held in a vector before State is reset and bound the other way.
    ResetCalcState();
    BindDataFiles(State, BuiltDir, DataReading::WholeFile);
    const std::vector<Figures> whole = EveryLookup();
    ResetCalcState();
    BindDataFiles(State, BuiltDir, DataReading::LookedUpBlocks);
    const std::vector<Figures> blocks = EveryLookup();
    ResetCalcState();
    // The mode is global to the process, so it is put back before the first assertion, which
    // leaves the function when it fails.
    FileMode = FileOpenMode::ReadWrite;
    ASSERT_EQ(blocks.size(), whole.size());
    std::size_t found = 0;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        EXPECT_EQ(blocks[i], whole[i]) << "lookup " << i;
        found += whole[i].Error == 0 && whole[i].ValueFound == 1;
    }
    // Two runs that both found nothing would compare equal, so more than half of the lookups must
    // give a value.
    EXPECT_GT(found, whole.size() / 2);
}

}  // namespace
