// A data file read only where its lookups reach: each block checked against its
// digest as it is read, the record found through the index of first records
// (or, without one, by reading the blocks in turn). The figures and the errors
// must be those of the file read whole; damage must be refused wherever a
// lookup reads it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/calc_state.h"
#include "engine/proc.h"
#include "engine/record_index.h"
#include "engine/record_keys.h"
#include "engine/wybor_zakresu.h"
#include "support/fixture_files.h"

namespace {

// Sizes in many of the 41 ranges, from the first to the last.
const double Sizes[] = {0.5, 2, 5, 8, 15, 25, 50, 100, 200, 500, 1000, 3000};

struct Query {
    std::uint8_t Hole;
    std::string Letter;
    std::uint8_t Grade;
    double Size;
};

// What a lookup leaves: the figures, or the error with the record read last.
struct Outcome {
    int Error = 0;
    std::int32_t Upper = 0, Lower = 0;
    std::uint8_t ValueFound = 0;
    std::int32_t BufferUpper = 0;
    bool operator==(const Outcome&) const = default;
};

// 24 classes of 41 ranges (984 records, four blocks, the last one short),
// then a second record of H7 over 40 up to 50 mm that no lookup may take.
std::vector<std::uint8_t> FixtureBytes() {
    std::vector<ToleranceRecord> records;
    for (std::uint8_t grade = 5; grade <= 16; ++grade)
        for (std::uint8_t hole : {1, 0})
            for (std::uint8_t range = 1; range <= 41; ++range)
                records.push_back(MakeToleranceRecord(hole, grade, hole ? "H" : "h", range, grade * 100 + range, -range));
    records.push_back(MakeToleranceRecord(1, 7, "H", SizeRange(50), 9999, 0));
    TempDir dir;
    WriteToleranceFile(dir.File("f"), records);
    return ReadBytes(dir.File("f"));
}

class BlockReadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetCalcState();
        FileMode = FileOpenMode::ReadOnly;
        bytes_ = FixtureBytes();
        blocks_ = BlockDigestsOf(bytes_);
        runs_ = KeyRunsOf(bytes_, ToleranceKeyOf, ToleranceRecordSize, ToleranceKeyRangeStep());
        WriteBytes(path_, bytes_);
    }
    void TearDown() override {
        ResetCalcState();
        FileMode = FileOpenMode::ReadWrite;
    }

    ExpectedContent Content(bool indexed) const {
        RecordIndex index;
        if (indexed) index = {ToleranceKeyOf, ToleranceRecordSize, ToleranceKeyRangeStep(), runs_};
        return {bytes_.size(), Sha256(bytes_), blocks_, index};
    }
    void Bind(DataReading reading, bool indexed = true) const {
        State.ToleranceFile.Assign(path_);
        State.ToleranceFile.Expect(Content(indexed), reading);
    }
    // Byte `at` of the file changed, the rest as it was.
    void Damage(std::size_t at) const {
        std::vector<std::uint8_t> damaged = bytes_;
        damaged[at] ^= 0x01;
        WriteBytes(path_, damaged);
    }
    static Outcome Look(const Query& q) {
        Outcome outcome;
        std::optional<FoundDeviations> found;
        ToleranceRecord last{};
        outcome.Error = InOutErrorOf(
            [&] { found = FindDeviations(State.ToleranceFile, q.Hole, q.Letter, q.Grade, q.Size, &last); },
            "pasmir.dan");
        if (found) {
            outcome.Upper = found->Upper;
            outcome.Lower = found->Lower;
            outcome.ValueFound = 1;
        }
        outcome.BufferUpper = last.Upper;
        return outcome;
    }
    static std::vector<Query> Queries() {
        std::vector<Query> queries;
        for (std::uint8_t grade : {5, 7, 11, 16, 17})
            for (std::uint8_t hole : {1, 0})
                for (double size : Sizes) queries.push_back({hole, hole ? "H" : "h", grade, size});
        queries.push_back({1, "JS", 7, 50});  // no such class: read beyond the end
        queries.push_back({1, "H", 7, 4000});  // beyond the last range
        return queries;
    }

    TempDir dir_;
    std::string path_ = dir_.File("pasmir.dan");
    std::vector<std::uint8_t> bytes_;
    std::vector<Sha256Digest> blocks_;
    std::vector<KeyRun> runs_;
};

TEST_F(BlockReadingTest, GivesWhatTheWholeFileGivesWithOrWithoutTheIndex) {
    ASSERT_EQ(blocks_.size(), 4u);
    std::vector<Outcome> whole;
    Bind(DataReading::WholeFile, false);
    for (const Query& q : Queries()) whole.push_back(Look(q));
    EXPECT_EQ(whole[Queries().size() - 2].Error, IoErrorCode::ReadBeyondEnd);
    for (bool indexed : {true, false}) {
        ResetCalcState();
        Bind(DataReading::LookedUpBlocks, indexed);
        const std::vector<Query> queries = Queries();
        for (std::size_t i = 0; i < queries.size(); ++i)
            EXPECT_EQ(Look(queries[i]), whole[i]) << "query " << i << (indexed ? " with" : " without") << " the index";
    }
    // The first record of H7 at 50, not the later one.
    Bind(DataReading::LookedUpBlocks);
    EXPECT_EQ(Look({1, "H", 7, 50}).Upper, 700 + SizeRange(50));
}

TEST_F(BlockReadingTest, RefusesDamageInTheBlocksItReadsAndOnlyThere) {
    // The last block begins with record 768 (16 bytes each, 256 a block): the
    // record of H14 in range 31, whose upper deviation is changed, within its
    // bounds. The record of h16 at 50 mm lies in the same block, so its lookup
    // reads the damaged block and the block's digest refuses it.
    const std::size_t lastBlock = 3 * CheckedBlockSize;
    ASSERT_EQ(OffsetOfToleranceRecord(bytes_, 1, 14, "H", 31), lastBlock);
    ASSERT_EQ(OffsetOfToleranceRecord(bytes_, 0, 16, "h", SizeRange(50)) / CheckedBlockSize, 3u);
    ASSERT_LT(OffsetOfToleranceRecord(bytes_, 1, 5, "H", SizeRange(50)), CheckedBlockSize);
    Damage(lastBlock + 8);
    for (bool indexed : {true, false}) {
        SCOPED_TRACE(indexed ? "with the index" : "without the index");
        ResetCalcState();
        Bind(DataReading::LookedUpBlocks, indexed);
        const Outcome h5 = Look({1, "H", 5, 50});
        EXPECT_EQ(h5.Error, 0);
        EXPECT_EQ(h5.Upper, 500 + SizeRange(50));
        EXPECT_EQ(Look({0, "h", 16, 50}).Error, IoErrorCode::InvalidData);
        // A missing class reads the last record, in the damaged block.
        EXPECT_EQ(Look({1, "JS", 7, 50}).Error, IoErrorCode::InvalidData);
        // Read whole, the same file is refused at its first lookup.
        Bind(DataReading::WholeFile, indexed);
        EXPECT_EQ(Look({1, "H", 5, 50}).Error, IoErrorCode::InvalidData);
    }
}

TEST_F(BlockReadingTest, RefusesAFileOfAnotherLengthOrShortenedWhileOpen) {
    WriteBytes(path_, std::vector<std::uint8_t>(bytes_.begin(), bytes_.end() - 16));
    Bind(DataReading::LookedUpBlocks);
    EXPECT_EQ(Look({1, "H", 5, 50}).Error, IoErrorCode::WrongSize);

    WriteBytes(path_, bytes_);
    Bind(DataReading::LookedUpBlocks);
    DataSnapshotScope oneVersion;  // the copy is kept without looking at the file again
    EXPECT_EQ(Look({1, "H", 5, 50}).Error, 0);
    ASSERT_EQ(::truncate(path_.c_str(), 2 * CheckedBlockSize), 0);
    EXPECT_EQ(Look({1, "H", 5, 50}).Error, 0);  // its block was read and checked
    EXPECT_EQ(Look({0, "h", 16, 50}).Error, IoErrorCode::WrongSize);
}

// The index the build writes into the program: the first record of every key
// of a file, and nothing for a key the file does not hold.
TEST(RecordIndexTest, FindsTheFirstRecordOfEveryKeyAndNoOther) {
    // Keys out of order, a gap in a class's ranges, a key again later.
    std::vector<ToleranceRecord> records;
    for (std::uint8_t range : {3, 4, 5, 7, 8}) records.push_back(MakeToleranceRecord(1, 7, "H", range, range, 0));
    for (std::uint8_t range : {1, 2}) records.push_back(MakeToleranceRecord(0, 6, "g", range, range, 0));
    records.push_back(MakeToleranceRecord(1, 7, "H", 4, 99, 0));
    records.push_back(MakeToleranceRecord(1, 7, "H", 6, 6, 0));
    records.push_back(MakeToleranceRecord(1, 7, "JS", 4, 4, 0));
    TempDir dir;
    WriteToleranceFile(dir.File("f"), records);
    const std::vector<std::uint8_t> bytes = ReadBytes(dir.File("f"));
    const std::vector<KeyRun> runs = KeyRunsOf(bytes, ToleranceKeyOf, ToleranceRecordSize, ToleranceKeyRangeStep());
    const RecordIndex index{ToleranceKeyOf, ToleranceRecordSize, ToleranceKeyRangeStep(), runs};

    auto keyOf = [](std::uint8_t hole, std::uint8_t grade, const std::string& letter, std::uint8_t range) {
        const auto record = EncodeToleranceRecord(MakeToleranceRecord(hole, grade, letter, range, 0, 0));
        std::uint64_t key = 0;
        ToleranceKeyOf(record.data(), key);
        return key;
    };
    const struct {
        std::uint8_t hole, grade;
        const char* letter;
        std::uint8_t range;
        std::optional<std::size_t> first;
    } cases[] = {
        {1, 7, "H", 3, 0}, {1, 7, "H", 5, 2}, {1, 7, "H", 8, 4}, {1, 7, "H", 4, 1}, {1, 7, "H", 6, 8},
        {0, 6, "g", 1, 5}, {0, 6, "g", 2, 6}, {1, 7, "JS", 4, 9},
        {1, 7, "H", 2, std::nullopt}, {1, 7, "H", 9, std::nullopt}, {0, 6, "g", 3, std::nullopt},
        {1, 6, "H", 4, std::nullopt}, {0, 7, "h", 4, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(index.FirstWithKey(keyOf(c.hole, c.grade, c.letter, c.range)), c.first)
            << c.letter << int{c.grade} << " range " << int{c.range};
    EXPECT_FALSE(index.FirstWithKey(0).has_value());
    EXPECT_FALSE(index.FirstWithKey(UINT64_MAX).has_value());
}

}  // namespace
