// The general-tolerance lookup: range then class, the end-of-file test after
// the match test, the mark 10000, and what a failure or a miss leaves.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/calc_state.h"
#include "engine/proc.h"
#include "support/fixture_files.h"

namespace fs = std::filesystem;

namespace {

GeneralRecord Gen(char letter, std::uint8_t range, std::int32_t deviation) {
    return MakeGeneralRecord(letter, range, deviation);
}

GeneralRecord WithLength(GeneralRecord record, std::uint8_t length) {
    record.ClassLetterLength = length;
    return record;
}

// The eight records of one class, 1 to 8, with deviations base, base+1, ...
std::vector<GeneralRecord> OneClass(char letter, std::int32_t base) {
    std::vector<GeneralRecord> records;
    for (std::uint8_t range = 1; range <= 8; ++range) records.push_back(Gen(letter, range, base + range));
    return records;
}

struct GeneralCase {
    const char* name;
    std::vector<GeneralRecord> records;
    std::string classLetter;
    double size;
    // nullopt: no value.
    std::optional<std::int32_t> deviation;
    std::uint8_t valueFound;
};

class FindGeneralTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetCalcState();
        FileMode = FileOpenMode::ReadOnly;
        path_ = dir_.File("t_ogolne.dan");
        State.GeneralFile.Assign(path_);
    }
    void TearDown() override {
        ResetCalcState();
        FileMode = FileOpenMode::ReadWrite;
    }

    // Runs the lookup, keeping what it returned and the last record it read;
    // returns the error number it raised, or 0.
    int Lookup(const std::string& classLetter, double size) {
        found_.reset();
        return InOutErrorOf([&] { found_ = FindGeneralTolerance(State.GeneralFile, classLetter, size, &last_); },
                            "t_ogolne.dan");
    }

    std::optional<FoundDeviations> found_;
    GeneralRecord last_{};

    TempDir dir_;
    std::string path_;
};

class FindGeneralTable : public FindGeneralTest, public ::testing::WithParamInterface<GeneralCase> {};

TEST_P(FindGeneralTable, FindsTheFirstMatchOrNothing) {
    const GeneralCase& c = GetParam();
    WriteGeneralFile(path_, c.records);
    ASSERT_EQ(Lookup(c.classLetter, c.size), 0);
    EXPECT_EQ(found_.has_value(), c.valueFound == 1);
    if (found_ && c.deviation) {
        EXPECT_EQ(found_->Upper, *c.deviation);
        EXPECT_EQ(found_->Lower, -*c.deviation);
        EXPECT_EQ(found_->Tolerance, 2 * *c.deviation);
    }
    EXPECT_FALSE(State.GeneralFile.IsOpen());
}

std::vector<GeneralRecord> FourClasses() {
    std::vector<GeneralRecord> records;
    for (auto [letter, base] : {std::pair{'f', 100}, std::pair{'m', 200}, std::pair{'c', 300}, std::pair{'v', 400}}) {
        auto one = OneClass(letter, base);
        records.insert(records.end(), one.begin(), one.end());
    }
    return records;
}

INSTANTIATE_TEST_SUITE_P(
    Matching, FindGeneralTable,
    ::testing::Values(
        GeneralCase{"m_at_50", {Gen('f', 4, 150), Gen('m', 3, 200), Gen('m', 4, 300)}, "m", 50, 300, 1},
        GeneralCase{"lower_bound_0_5_is_range_1", FourClasses(), "c", 0.5, 301, 1},
        GeneralCase{"3_is_range_1", FourClasses(), "f", 3, 101, 1},
        GeneralCase{"4000_is_range_8", FourClasses(), "v", 4000, 408, 1},
        GeneralCase{"3500_is_range_8", FourClasses(), "m", 3500, 208, 1},
        GeneralCase{"match_in_the_last_record", FourClasses(), "v", 2500, 408, 1},
        GeneralCase{"match_in_the_only_record", {Gen('c', 5, 800)}, "c", 200, 800, 1},
        GeneralCase{"first_of_two_for_the_same_class_and_range",
                    {Gen('m', 4, 300), Gen('m', 4, 999)}, "m", 50, 300, 1},
        GeneralCase{"no_general_value_mark", {Gen('v', 1, NoGeneralValue)}, "v", 1, NoGeneralValue, 0},
        GeneralCase{"one_below_the_mark_is_a_value", {Gen('v', 1, NoGeneralValue - 1)}, "v", 1,
                    NoGeneralValue - 1, 1},
        GeneralCase{"upper_case_class_is_another_class", {Gen('M', 4, 1), Gen('m', 4, 300)}, "m", 50, 300, 1},
        GeneralCase{"zero_is_a_value", {Gen('m', 4, 0)}, "m", 50, 0, 1},
        // Only the matched record is checked.
        GeneralCase{"damaged_record_not_matched_is_not_looked_at",
                    {Gen('m', 3, -2147483647 - 1), Gen('m', 4, 300), Gen('m', 4, -1)}, "m", 50, 300, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// A miss reads the whole file, ends without an error and writes no value.
INSTANTIATE_TEST_SUITE_P(
    NoMatch, FindGeneralTable,
    ::testing::Values(
        GeneralCase{"class_absent_from_a_file_of_f_only", OneClass('f', 100), "m", 50, std::nullopt, 0},
        GeneralCase{"above_4000_has_no_range", FourClasses(), "m", 4000.5, std::nullopt, 0},
        GeneralCase{"far_above_4000", FourClasses(), "m", 5000, std::nullopt, 0},
        GeneralCase{"below_0_5_has_no_range", FourClasses(), "m", 0.49, std::nullopt, 0},
        GeneralCase{"upper_case_query", FourClasses(), "M", 50, std::nullopt, 0},
        GeneralCase{"query_of_two_letters", FourClasses(), "mm", 50, std::nullopt, 0},
        // Trusting the length byte 2 would read the range byte (4) as a second letter.
        GeneralCase{"length_above_1_matches_nothing", {WithLength(Gen('m', 4, 300), 2)}, std::string("m\x04", 2),
                    50, std::nullopt, 0},
        GeneralCase{"malformed_length_hides_the_record", {WithLength(Gen('m', 4, 300), 2)}, "m", 50, std::nullopt,
                    0},
        // The extremes of the key fields, each with a damaged value behind it.
        GeneralCase{"extreme_key_fields_match_nothing",
                    {Gen('m', 0, -1), Gen('m', 255, -1), WithLength(Gen('m', 4, -1), 255), Gen('\xff', 4, -1)}, "m",
                    50, std::nullopt, 0}),
    [](const auto& info) { return std::string(info.param.name); });

class FindGeneralDamaged : public FindGeneralTest, public ::testing::WithParamInterface<std::int32_t> {};

// A matched record holding what no sound file holds fails the lookup with the
// file's name, as a failed read does: the values found before stay, the flag
// stays cleared, the file is closed; the next lookup on a sound file works.
TEST_P(FindGeneralDamaged, FailsWithoutWritingAFoundValue) {
    const GeneralRecord damaged = Gen('m', 4, GetParam());
    WriteGeneralFile(path_, {Gen('f', 4, 150), damaged, Gen('m', 4, 300)});
    EXPECT_EQ(Lookup("m", 50), IoErrorCode::InvalidRecord);
    EXPECT_FALSE(found_.has_value());
    EXPECT_FALSE(State.GeneralFile.IsOpen());
    EXPECT_EQ(EncodeGeneralRecord(last_), EncodeGeneralRecord(damaged));

    WriteGeneralFile(path_, {Gen('m', 4, 300)});
    ASSERT_EQ(Lookup("m", 50), 0);
    ASSERT_TRUE(found_.has_value());
    EXPECT_EQ(found_->Upper, 300);
    EXPECT_EQ(found_->Lower, -300);
}

// The field's extremes and the neighbours of the ends of 0 to NoGeneralValue.
INSTANTIATE_TEST_SUITE_P(Deviations, FindGeneralDamaged,
                         ::testing::Values(2147483647, -2147483647 - 1, -1, NoGeneralValue + 1, -NoGeneralValue),
                         [](const auto& info) {
                             const std::int32_t v = info.param;
                             return (v < 0 ? "minus_" : "") + std::to_string(v < 0 ? -static_cast<std::int64_t>(v) : v);
                         });

TEST_F(FindGeneralTest, EmptyFileReadsBeyondTheEnd) {
    WriteGeneralFile(path_, {});
    EXPECT_EQ(Lookup("m", 50), IoErrorCode::ReadBeyondEnd);
    // The flag was cleared before the failed read; the values are the earlier ones.
    EXPECT_FALSE(found_.has_value());
}

TEST_F(FindGeneralTest, FileOfAnIncompleteRecordReadsBeyondTheEnd) {
    WriteBytes(path_, {1, 'm', 4, 0, 44, 1});
    EXPECT_EQ(Lookup("m", 50), IoErrorCode::ReadBeyondEnd);
    EXPECT_FALSE(found_.has_value());
}

// A search that misses reaches the incomplete tail and reports the damaged
// file; a record before the tail is still found.
TEST_F(FindGeneralTest, IncompleteTailAfterWholeRecordsReadsBeyondTheEndOnAMiss) {
    std::vector<std::uint8_t> bytes;
    for (const auto& record : OneClass('f', 100)) {
        const auto encoded = EncodeGeneralRecord(record);
        bytes.insert(bytes.end(), encoded.begin(), encoded.end());
    }
    bytes.insert(bytes.end(), {1, 'm', 4, 0, 44});  // "m" in range 4, cut short
    WriteBytes(path_, bytes);
    EXPECT_EQ(Lookup("m", 50), IoErrorCode::ReadBeyondEnd);
    EXPECT_FALSE(found_.has_value());
    ASSERT_EQ(Lookup("f", 50), 0);
    ASSERT_TRUE(found_.has_value());
    EXPECT_EQ(found_->Upper, 104);
}

TEST_F(FindGeneralTest, RecordBufferHoldsTheRecordReadLast) {
    const auto records = FourClasses();
    WriteGeneralFile(path_, records);
    ASSERT_EQ(Lookup("m", 50), 0);
    EXPECT_EQ(EncodeGeneralRecord(last_), EncodeGeneralRecord(records[8 + 3]));
    ASSERT_EQ(Lookup("x", 50), 0);
    EXPECT_EQ(EncodeGeneralRecord(last_), EncodeGeneralRecord(records.back()));
}

TEST_F(FindGeneralTest, FailureToOpenGivesNothing) {
    for (int code : {IoErrorCode::FileNotFound, IoErrorCode::InvalidFilename, IoErrorCode::AccessDenied}) {
        if (code == IoErrorCode::InvalidFilename) State.GeneralFile.Assign(dir_.File("gone/t_ogolne.dan"));
        if (code == IoErrorCode::AccessDenied) {
            State.GeneralFile.Assign(path_);
            fs::create_directory(path_);
        }
        EXPECT_EQ(Lookup("m", 50), code);
        EXPECT_FALSE(found_.has_value());
    }
}

TEST_F(FindGeneralTest, FileDeletedBetweenLookupsIsNotFound) {
    WriteGeneralFile(path_, {Gen('m', 4, 300)});
    ASSERT_EQ(Lookup("m", 50), 0);
    fs::remove(path_);
    EXPECT_EQ(Lookup("m", 50), IoErrorCode::FileNotFound);
    EXPECT_FALSE(found_.has_value());
}

}  // namespace
