// The two data files as the build places them beside the program: their size,
// that every combination the lists offer is present exactly once, and the bytes
// of known records.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "catalogues/catalogue_tables.h"
#include "engine/records.h"
#include "support/fixture_files.h"

namespace {

const std::string BuiltTolerancePath = std::string(PASMIR_BUILT_DATA_DIR) + "/pasmir.dan";
const std::string BuiltGeneralPath = std::string(PASMIR_BUILT_DATA_DIR) + "/t_ogolne.dan";

using Key = std::tuple<std::uint8_t, std::string, std::uint8_t, std::uint8_t>;  // side, letter, grade, range

// A stored length above 2 yields an empty letter, so a damaged record is never read past its two
// letter bytes and can still be reported by the test that meets it.
std::string LetterOf(const ToleranceRecord& r) {
    return std::string(r.Letter.data(), r.LetterLength <= 2 ? r.LetterLength : 0);
}

// The division drops an incomplete record at the end, so this helper alone does not notice a file
// of the wrong length. HoldsEveryListedFieldInEveryRangeExactlyOnce covers that by asserting the
// exact size in bytes.
std::vector<ToleranceRecordBytes> ToleranceRecordsOf(const std::vector<std::uint8_t>& bytes) {
    std::vector<ToleranceRecordBytes> records(bytes.size() / ToleranceRecordSize);
    for (std::size_t i = 0; i < records.size(); ++i)
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(i * ToleranceRecordSize), ToleranceRecordSize,
                    records[i].begin());
    return records;
}

std::vector<GeneralRecordBytes> GeneralRecordsOf(const std::vector<std::uint8_t>& bytes) {
    std::vector<GeneralRecordBytes> records(bytes.size() / GeneralRecordSize);
    for (std::size_t i = 0; i < records.size(); ++i)
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(i * GeneralRecordSize), GeneralRecordSize,
                    records[i].begin());
    return records;
}

// Builds the full set of expected keys first, then ticks off the decoded records against it. A
// record that replaced another by mistake leaves the size right, but it appears as an unexpected
// or second key and leaves the map one entry short.
TEST(ToleranceFileLayout, HoldsEveryListedFieldInEveryRangeExactlyOnce) {
    const auto bytes = ReadBytes(BuiltTolerancePath);
    // 41328 records of 16 bytes each.
    ASSERT_EQ(bytes.size(), 661248u);

    std::set<Key> expected;
    for (std::uint8_t hole : {0, 1}) {
        for (const auto& letter : DeviationLetters(hole, FilterLevel::Full)) {
            for (std::uint8_t grade = 1; grade <= 18; ++grade) {
                for (std::uint8_t range = 1; range <= 41; ++range) expected.insert({hole, letter, grade, range});
            }
        }
    }
    // 56 letters of both sides together, times 18 grades, times 41 ranges. The set merges repeats,
    // so a letter listed twice or dropped from DeviationLetters changes this count or the keys.
    ASSERT_EQ(expected.size(), 41328u);

    std::map<Key, std::size_t> seenAt;
    for (const auto& raw : ToleranceRecordsOf(bytes)) {
        const auto r = DecodeToleranceRecord(raw);
        const Key key{r.Hole, LetterOf(r), r.Grade, r.RangeIndex};
        EXPECT_EQ(expected.count(key), 1u) << "unexpected record hole=" << int(r.Hole) << " letter=" << LetterOf(r)
                                          << " grade=" << int(r.Grade) << " range=" << int(r.RangeIndex);
        // A new map entry starts at 0, so the first record of a key gives 1 and a repeat gives 2
        // or more.
        EXPECT_EQ(++seenAt[key], 1u) << "second record for " << LetterOf(r) << int(r.Grade) << " range "
                                     << int(r.RangeIndex);
    }
    // Every key was checked to be an expected one above, so equal sizes mean that none is missing.
    EXPECT_EQ(seenAt.size(), expected.size());
}

TEST(ToleranceFileLayout, ReservedBytesAndTheSpareLetterByteAreZero) {
    for (const auto& raw : ToleranceRecordsOf(ReadBytes(BuiltTolerancePath))) {
        const auto r = DecodeToleranceRecord(raw);
        // Stops the test at the first bad length, because the check of byte 4 depends on knowing
        // whether the letter uses it.
        ASSERT_TRUE(r.LetterLength == 1 || r.LetterLength == 2) << int(r.LetterLength);
        EXPECT_EQ(raw[6], 0);
        EXPECT_EQ(raw[7], 0);
        if (r.LetterLength == 1) {
            EXPECT_EQ(raw[4], 0) << LetterOf(r) << int(r.Grade);
        }
    }
}

struct KnownBytes {
    const char* name;
    Key key;
    // The order is side, grade, letter length, two letter bytes, range, two reserved bytes, then
    // the upper and lower limit in four bytes each. Negative limits are two's complement: in ZC8,
    // F2 F9 FF FF is -1550 and A1 F9 FF FF is -1631, which are 81 µm apart.
    ToleranceRecordBytes bytes;
};

// Little-endian limits: +25 / 0; +4 / -4; the no-value mark 100000 = 0x000186A0.
const KnownBytes KnownToleranceRecords[] = {
    {"H7_40_50", {1, "H", 7, 9}, {1, 7, 1, 'H', 0, 9, 0, 0, 25, 0, 0, 0, 0, 0, 0, 0}},
    {"js6_6_10", {0, "js", 6, 3}, {0, 6, 2, 'j', 's', 3, 0, 0, 4, 0, 0, 0, 0xFC, 0xFF, 0xFF, 0xFF}},
    {"a11_500_560", {0, "a", 11, 26}, {0, 11, 1, 'a', 0, 26, 0, 0, 0xA0, 0x86, 0x01, 0, 0xA0, 0x86, 0x01, 0}},
    {"ZC8_250_280", {1, "ZC", 8, 20}, {1, 8, 2, 'Z', 'C', 20, 0, 0, 0xF2, 0xF9, 0xFF, 0xFF, 0xA1, 0xF9, 0xFF, 0xFF}},
};

// Finds each record by its decoded key and not by its position, so the order of records in the
// file is free. The scan does not stop at a match, so a repeated key would have its bytes compared
// as well.
TEST(ToleranceFileLayout, KnownRecordsHaveTheirExactBytes) {
    const auto records = ToleranceRecordsOf(ReadBytes(BuiltTolerancePath));
    for (const auto& known : KnownToleranceRecords) {
        SCOPED_TRACE(known.name);
        bool found = false;
        for (const auto& raw : records) {
            const auto r = DecodeToleranceRecord(raw);
            if (Key{r.Hole, LetterOf(r), r.Grade, r.RangeIndex} != known.key) continue;
            EXPECT_EQ(raw, known.bytes);
            found = true;
        }
        EXPECT_TRUE(found);
    }
}

// 384 bytes are 32 records of 12 bytes: four classes in eight ranges. With letters and ranges
// limited to those values, 32 different pairs in the map mean that each combination is there.
TEST(GeneralFileLayout, HoldsEachClassInEachRangeOnceWithZeroReservedBytes) {
    const auto bytes = ReadBytes(BuiltGeneralPath);
    ASSERT_EQ(bytes.size(), 384u);
    std::map<std::pair<char, int>, int> seen;
    const auto countOf = [&](char letter, int range) { return ++seen[std::make_pair(letter, range)]; };
    for (const auto& raw : GeneralRecordsOf(bytes)) {
        const auto r = DecodeGeneralRecord(raw);
        EXPECT_EQ(r.ClassLetterLength, 1);
        EXPECT_NE(std::string("fmcv").find(r.ClassLetter), std::string::npos) << r.ClassLetter;
        EXPECT_GE(r.RangeIndex, 1);
        EXPECT_LE(r.RangeIndex, 8);
        EXPECT_EQ(raw[3], 0);
        // The outer parentheses keep the commas of the braced list inside one macro argument; the
        // preprocessor would otherwise split it.
        EXPECT_EQ((std::array<std::uint8_t, 4>{raw[8], raw[9], raw[10], raw[11]}),
                  (std::array<std::uint8_t, 4>{0, 0, 0, 0}));
        EXPECT_EQ(countOf(r.ClassLetter, r.RangeIndex), 1) << r.ClassLetter << int(r.RangeIndex);
    }
    EXPECT_EQ(seen.size(), 32u);
}

// Byte 1 is the class letter and byte 2 the range, and these two select the record; the deviation
// starts at byte 4, low byte first. Counting the matches makes both a missing and a repeated
// record fail.
TEST(GeneralFileLayout, KnownRecordsHaveTheirExactBytes) {
    // m over 30 up to 120 mm: ±0.3 mm = 300 µm = 0x012C; v in 0.5..3 mm: the mark 10000 = 0x2710.
    const std::vector<GeneralRecordBytes> known = {{1, 'm', 4, 0, 0x2C, 0x01, 0, 0, 0, 0, 0, 0},
                                                   {1, 'v', 1, 0, 0x10, 0x27, 0, 0, 0, 0, 0, 0}};
    const auto records = GeneralRecordsOf(ReadBytes(BuiltGeneralPath));
    for (const auto& expected : known) {
        int matches = 0;
        for (const auto& raw : records) {
            if (raw[1] == expected[1] && raw[2] == expected[2]) {
                EXPECT_EQ(raw, expected);
                ++matches;
            }
        }
        EXPECT_EQ(matches, 1) << char(expected[1]) << int(expected[2]);
    }
}

}  // namespace
