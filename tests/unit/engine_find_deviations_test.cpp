// The deviation lookup: first matching record in file order, the four match
// tests, the no-value mark, the figures returned, and what a failure gives.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/calc_state.h"
#include "engine/proc.h"
#include "support/fixture_files.h"

namespace fs = std::filesystem;

namespace {

// Upper comes before lower: Rec(1, 7, "H", 9, 25, 0) is the record for hole flag 1, grade 7,
// letter H, range 9, with deviations 25 and 0.
ToleranceRecord Rec(std::uint8_t hole, std::uint8_t grade, const std::string& letter, std::uint8_t range,
                    std::int32_t upper, std::int32_t lower) {
    return MakeToleranceRecord(hole, grade, letter, range, upper, lower);
}

// A record whose length byte is not what its letters say.
ToleranceRecord WithLength(ToleranceRecord record, std::uint8_t length) {
    // Only the length byte changes; the two letter bytes stay as MakeToleranceRecord set them, so
    // the length can claim more or fewer letters than the record holds.
    record.LetterLength = length;
    return record;
}

// The fields stand in the order FindDeviations takes them, letter before grade, whereas Rec takes
// the grade first.
struct Query {
    std::uint8_t hole;
    std::string letter;
    std::uint8_t grade;
    double size;
};

// With valueFound 0 the match held the no-value mark: upper and lower are then compared with the
// raw record, and tolerance is not looked at.
struct Found {
    std::uint8_t valueFound;
    std::int32_t upper;
    std::int32_t lower;
    std::int32_t tolerance;
};

struct LookupCase {
    const char* name;
    std::vector<ToleranceRecord> records;
    Query query;
    // Not the same as a Found with valueFound 0, where the search succeeds with error number 0 but
    // returns no value.
    std::optional<Found> found;  // nullopt: "Read beyond end of file"
};

// Binds the global State.ToleranceFile to a path in a fresh directory without creating the file,
// so each test must write it before a lookup can succeed. State and FileMode outlive a test, which
// is why both are set again at either end.
class FindDeviationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetCalcState();
        FileMode = FileOpenMode::ReadOnly;
        path_ = dir_.File("pasmir.dan");
        State.ToleranceFile.Assign(path_);
    }
    void TearDown() override {
        // A lookup that ran past the end leaves the file open. TearDown runs before the members
        // are destroyed, so the file is closed before dir_ goes.
        ResetCalcState();
        FileMode = FileOpenMode::ReadWrite;
    }

    // Runs the lookup, keeping what it returned and the last record it read;
    // returns the error number it raised, or 0.
    int Lookup(const Query& q) {
        // When FindDeviations raises an error the assignment below does not happen, and without
        // this reset found_ would still show the value of the lookup before.
        found_.reset();
        return InOutErrorOf(
            [&] { found_ = FindDeviations(State.ToleranceFile, q.hole, q.letter, q.grade, q.size, &last_); },
            "pasmir.dan");
    }

    // A value is returned as found; no value is returned for a record that
    // holds the mark, which ends the search all the same.
    void ExpectFound(const Found& f) {
        // Must follow a Lookup that returned 0, since it reads both found_ and last_. For a record
        // with upper 25 and the mark in lower, found_ is empty and the 25 can be checked only
        // through last_.
        if (f.valueFound == 0) {
            EXPECT_FALSE(found_.has_value());
            EXPECT_EQ(last_.Upper, f.upper);
            EXPECT_EQ(last_.Lower, f.lower);
            return;
        }
        // Guards the dereferences below. A failed ASSERT leaves this helper only; the calling test
        // goes on.
        ASSERT_TRUE(found_.has_value());
        EXPECT_EQ(found_->Upper, f.upper);
        EXPECT_EQ(found_->Lower, f.lower);
        EXPECT_EQ(found_->Tolerance, f.tolerance);
    }

    std::optional<FoundDeviations> found_;
    // Lookup does not clear this, so after a lookup that read no record its contents say nothing
    // about that lookup.
    ToleranceRecord last_{};

    TempDir dir_;
    std::string path_;
};

class FindDeviationsTable : public FindDeviationsTest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(FindDeviationsTable, FindsTheFirstMatchOrReadsBeyondTheEnd) {
    const LookupCase& c = GetParam();
    WriteToleranceFile(path_, c.records);
    const int code = Lookup(c.query);
    if (c.found) {
        ASSERT_EQ(code, 0);
        ExpectFound(*c.found);
        // A match closes the file even when it yields no value. The other branch makes no such
        // check, because running past the end leaves the file open.
        EXPECT_FALSE(State.ToleranceFile.IsOpen());
    } else {
        EXPECT_EQ(code, IoErrorCode::ReadBeyondEnd);
        EXPECT_FALSE(found_.has_value());
    }
}

// Size 50 is the upper bound of range 9: the case with 50.5 expects the record of range 10
// instead.
const Query H7At50{1, "H", 7, 50};  // range 9
// Answers H7At50 with 25 and 0. Placed behind another record it also shows whether a search went
// too far, since its figures would come back in place of the expected ones.
const ToleranceRecord H7Range9 = Rec(1, 7, "H", 9, 25, 0);

// Near misses stand ahead of the record wanted, so a test that is too loose returns their figures.
// In the case for grade, side and range, five records each differ from the query in one field; the
// one with hole flag 2 shows that the flag is compared as a number, not as true or false.
// Tolerance is upper minus lower: 30 and 10 give 20, 18 and -7 give 25.
INSTANTIATE_TEST_SUITE_P(
    Matching, FindDeviationsTable,
    ::testing::Values(
        LookupCase{"only_record", {H7Range9}, H7At50, Found{1, 25, 0, 25}},
        LookupCase{"first_of_two_for_the_same_field",
                   {Rec(1, 7, "H", 9, 30, 10), Rec(1, 7, "H", 9, 40, 0)}, H7At50, Found{1, 30, 10, 20}},
        LookupCase{"other_grade_side_and_range_skipped",
                   {Rec(1, 8, "H", 9, 39, 0), Rec(0, 7, "H", 9, 1, 1), Rec(1, 7, "H", 10, 30, 0),
                    Rec(1, 7, "H", 8, 25, 0), Rec(2, 7, "H", 9, 5, 5), H7Range9},
                   H7At50, Found{1, 25, 0, 25}},
        LookupCase{"range_from_the_size_bound", {Rec(1, 7, "H", 10, 30, 0), Rec(1, 7, "H", 9, 25, 0)},
                   Query{1, "H", 7, 50.5}, Found{1, 30, 0, 30}},
        LookupCase{"shaft_h_skips_hole_h_and_hole_flag_on_h",
                   {Rec(0, 6, "H", 9, 1, 1), Rec(1, 6, "h", 9, 2, 2), Rec(0, 6, "h", 9, 0, -16)},
                   Query{0, "h", 6, 50}, Found{1, 0, -16, 16}},
        LookupCase{"J_does_not_match_JS", {Rec(1, 7, "JS", 9, 12, -12), Rec(1, 7, "J", 9, 18, -7)},
                   Query{1, "J", 7, 50}, Found{1, 18, -7, 25}},
        LookupCase{"JS_does_not_match_J", {Rec(1, 7, "J", 9, 18, -7), Rec(1, 7, "JS", 9, 12, -12)},
                   Query{1, "JS", 7, 50}, Found{1, 12, -12, 24}},
        LookupCase{"js_does_not_match_j_nor_JS",
                   {Rec(0, 6, "j", 9, 11, -5), Rec(0, 6, "JS", 9, 1, 1), Rec(0, 6, "js", 9, 8, -8)},
                   Query{0, "js", 6, 50}, Found{1, 8, -8, 16}},
        LookupCase{"spare_letter_byte_of_a_one_letter_record_ignored",
                   {[] {
                       auto r = Rec(1, 7, "HX", 9, 25, 0);
                       // The letter bytes remain H and X, but only the first counts now, so the
                       // query "H" must match.
                       r.LetterLength = 1;
                       return r;
                   }()},
                   H7At50, Found{1, 25, 0, 25}},
        LookupCase{"grade_4_in_tenths_of_a_micrometre", {Rec(1, 4, "H", 3, 30, 0)}, Query{1, "H", 4, 10},
                   Found{1, 30, 0, 30}},
        // Only the matched record is checked: a damaged one of another field is
        // skipped, and one after the match is never read.
        LookupCase{"damaged_records_not_matched_are_not_looked_at",
                   {Rec(1, 7, "H", 8, 2147483647, -2147483647 - 1), H7Range9, Rec(1, 7, "H", 9, 1, 2)}, H7At50,
                   Found{1, 25, 0, 25}}),
    [](const auto& info) { return std::string(info.param.name); });

// A record with a missing value still ends the search: no value, and it is the
// last record read.
INSTANTIATE_TEST_SUITE_P(
    NoValue, FindDeviationsTable,
    ::testing::Values(LookupCase{"in_lower_only", {Rec(1, 7, "H", 9, 25, NoValue), H7Range9}, H7At50,
                                 Found{0, 25, NoValue, 0}},
                      LookupCase{"in_upper_only", {Rec(1, 7, "H", 9, NoValue, 0), H7Range9}, H7At50,
                                 Found{0, NoValue, 0, 0}},
                      LookupCase{"in_both", {Rec(1, 7, "H", 9, NoValue, NoValue)}, H7At50,
                                 Found{0, NoValue, NoValue, 0}},
                      LookupCase{"one_below_the_mark_is_a_value", {Rec(1, 7, "H", 9, NoValue - 1, 0)}, H7At50,
                                 Found{1, NoValue - 1, 0, NoValue - 1}},
                      // The mark excuses the order: it is no value, not a large one.
                      LookupCase{"mark_above_a_lower_deviation_of_the_limit",
                                 {Rec(1, 7, "H", 9, NoValue, -DeviationLimit)}, H7At50,
                                 Found{0, NoValue, -DeviationLimit, 0}},
                      LookupCase{"mark_in_lower_above_the_upper_deviation", {Rec(1, 7, "H", 9, -5, NoValue)}, H7At50,
                                 Found{0, -5, NoValue, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// The extremes a sound file may hold, and the widest tolerance, in 64 bits.
INSTANTIATE_TEST_SUITE_P(
    SoundExtremes, FindDeviationsTable,
    ::testing::Values(LookupCase{"widest_field", {Rec(1, 7, "H", 9, NoValue - 1, -DeviationLimit)}, H7At50,
                                 Found{1, NoValue - 1, -DeviationLimit, 2 * DeviationLimit - 1}},
                      LookupCase{"both_at_the_lower_limit", {Rec(1, 7, "H", 9, -DeviationLimit, -DeviationLimit)},
                                 H7At50, Found{1, -DeviationLimit, -DeviationLimit, 0}},
                      LookupCase{"equal_deviations", {Rec(1, 7, "H", 9, 7, 7)}, H7At50, Found{1, 7, 7, 0}},
                      LookupCase{"whole_field_below_the_zero_line", {Rec(0, 7, "h", 9, -1, -DeviationLimit)},
                                 Query{0, "h", 7, 50}, Found{1, -1, -DeviationLimit, DeviationLimit - 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// Each case expects ReadBeyondEnd, even the empty file, so a miss is an error and not an empty
// result. The code also proves that the impossible deviations in the last case were passed over:
// had one of those records matched, the error would be InvalidRecord.
INSTANTIATE_TEST_SUITE_P(
    NoMatch, FindDeviationsTable,
    ::testing::Values(
        LookupCase{"empty_file", {}, H7At50, std::nullopt},
        LookupCase{"missing_record", {Rec(1, 7, "H", 8, 25, 0), Rec(1, 7, "G", 9, 34, 9)}, H7At50, std::nullopt},
        LookupCase{"letter_case_differs", {Rec(1, 7, "h", 9, 25, 0)}, H7At50, std::nullopt},
        // Both records would match if the length byte were trusted beyond the
        // record's two letter bytes (the range byte 9 follows the letters).
        LookupCase{"length_above_2_matches_nothing",
                   {WithLength(Rec(1, 7, "ZC", 9, 1, 1), 3), WithLength(Rec(1, 7, "ZC", 9, 2, 2), 255)},
                   Query{1, std::string("ZC\x09", 3), 7, 50}, std::nullopt},
        LookupCase{"length_0_matches_nothing", {WithLength(Rec(1, 7, "H", 9, 1, 1), 0)}, Query{1, "", 7, 50},
                   std::nullopt},
        LookupCase{"query_longer_than_any_letter", {H7Range9}, Query{1, "HHH", 7, 50}, std::nullopt},
        // The extremes of the key fields, each with wrapping values behind it.
        LookupCase{"extreme_key_fields_match_nothing",
                   {Rec(255, 7, "H", 9, 2147483647, -2147483647 - 1), Rec(1, 0, "H", 9, 2147483647, 0),
                    Rec(1, 255, "H", 9, 2147483647, 0), Rec(1, 7, "H", 0, 2147483647, 0),
                    Rec(1, 7, "H", 255, 2147483647, 0), Rec(1, 7, "\xff", 9, 2147483647, 0)},
                   H7At50, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// The key fields are the same in each case and match H7At50, so the two deviations alone decide
// the outcome.
struct DamagedCase {
    const char* name;
    std::int32_t upper;
    std::int32_t lower;
};

class FindDeviationsDamaged : public FindDeviationsTest, public ::testing::WithParamInterface<DamagedCase> {};

// A matched record that no sound file holds fails the lookup with the file's
// name, returns no found values, closes the file, and the next lookup on a
// sound file works.
TEST_P(FindDeviationsDamaged, FailsWithoutAFoundValue) {
    const DamagedCase& c = GetParam();
    const ToleranceRecord damaged = Rec(1, 7, "H", 9, c.upper, c.lower);
    // The damaged record is second, so the search has to pass a sound one to reach it, and a sound
    // match follows. A lookup that skipped the damage would return 25 and 0 instead of failing.
    WriteToleranceFile(path_, {Rec(1, 6, "H", 9, 16, 0), damaged, H7Range9});
    EXPECT_EQ(Lookup(H7At50), IoErrorCode::InvalidRecord);
    EXPECT_FALSE(found_.has_value());
    // Unlike a search that runs past the end, this failure closes the file.
    EXPECT_FALSE(State.ToleranceFile.IsOpen());
    // The rejected record still reaches the caller's buffer. Comparing the encoded bytes covers
    // the key fields as well as the deviations.
    EXPECT_EQ(EncodeToleranceRecord(last_), EncodeToleranceRecord(damaged));

    WriteToleranceFile(path_, {H7Range9});
    ASSERT_EQ(Lookup(H7At50), 0);
    ExpectFound({1, 25, 0, 25});
}

constexpr std::int32_t Int32Max = 2147483647;
// Written as a difference because 2147483648 does not fit a 32-bit int, so the minus sign would
// apply to a wider literal.
constexpr std::int32_t Int32Min = -2147483647 - 1;

// A sound deviation lies from -DeviationLimit to NoValue - 1, or is the mark itself, and upper is
// not below lower unless one of them is the mark. So 10 and 25 fail on order alone, while NoValue
// with -DeviationLimit - 1 fails because the mark lifts the order test but not the limits. For the
// widest pair, upper minus lower would be 4294967295, more than 32 bits can hold with a sign.
INSTANTIATE_TEST_SUITE_P(
    Records, FindDeviationsDamaged,
    ::testing::Values(DamagedCase{"widest_32_bit_pair", Int32Max, Int32Min},
                      DamagedCase{"upper_largest", Int32Max, 0}, DamagedCase{"upper_smallest", Int32Min, Int32Min},
                      DamagedCase{"lower_largest", Int32Max, Int32Max}, DamagedCase{"lower_smallest", 0, Int32Min},
                      DamagedCase{"upper_one_above_the_mark", NoValue + 1, 0},
                      DamagedCase{"lower_one_above_the_mark", NoValue + 1, NoValue + 1},
                      DamagedCase{"upper_one_below_the_lower_limit", -DeviationLimit - 1, -DeviationLimit - 1},
                      DamagedCase{"lower_one_below_the_lower_limit", 0, -DeviationLimit - 1},
                      DamagedCase{"mark_does_not_excuse_a_lower_out_of_limits", NoValue, -DeviationLimit - 1},
                      DamagedCase{"mark_does_not_excuse_an_upper_out_of_limits", Int32Min, NoValue},
                      DamagedCase{"upper_below_lower", 10, 25}, DamagedCase{"upper_one_below_lower", -1, 0},
                      DamagedCase{"lower_just_below_the_mark_above_upper", NoValue - 2, NoValue - 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FindDeviationsTest, MalformedRecordIsSkippedAndTheNextOneMatches) {
    // The first record has the right letter, grade and range but length 3, more than its two
    // letter bytes. It is skipped without an error, so the figures come from the second record,
    // not 1 and 1.
    WriteToleranceFile(path_, {WithLength(Rec(1, 7, "H", 9, 1, 1), 3), H7Range9});
    ASSERT_EQ(Lookup(H7At50), 0);
    ExpectFound({1, 25, 0, 25});
}

TEST_F(FindDeviationsTest, TruncatedLastRecordOnlyMattersWhenTheSearchReachesIt) {
    auto bytes = [] {
        std::vector<std::uint8_t> out;
        for (const auto& r : {H7Range9, Rec(1, 8, "H", 9, 39, 0)}) {
            auto b = EncodeToleranceRecord(r);
            out.insert(out.end(), b.begin(), b.end());
        }
        auto tail = EncodeToleranceRecord(Rec(1, 9, "H", 9, 62, 0));
        // Ten bytes cut the H9 record short, leaving two whole records and a fragment at the end
        // of the file.
        out.insert(out.end(), tail.begin(), tail.begin() + 10);
        return out;
    }();
    WriteBytes(path_, bytes);

    ASSERT_EQ(Lookup(H7At50), 0);
    ExpectFound({1, 25, 0, 25});

    // The fragment belongs to the very field asked for, yet an incomplete record counts as the end
    // of the file, not as a match or an invalid record.
    EXPECT_EQ(Lookup({1, "H", 9, 50}), IoErrorCode::ReadBeyondEnd);
    EXPECT_FALSE(found_.has_value());
}

TEST_F(FindDeviationsTest, RecordBufferHoldsTheRecordReadLast) {
    // Differs from both queries in side, grade, letter and range, so it can be reached only by a
    // search that found nothing before it.
    const ToleranceRecord last = Rec(0, 11, "zc", 41, -1, -2);
    WriteToleranceFile(path_, {Rec(1, 8, "H", 9, 39, 0), H7Range9, last});
    ASSERT_EQ(Lookup(H7At50), 0);
    EXPECT_EQ(EncodeToleranceRecord(last_), EncodeToleranceRecord(H7Range9));

    EXPECT_EQ(Lookup({1, "H", 6, 50}), IoErrorCode::ReadBeyondEnd);
    EXPECT_EQ(EncodeToleranceRecord(last_), EncodeToleranceRecord(last));
}

// A file larger than one read of the file layer: records found on either side
// of a buffer boundary, and a miss that reads to the very end.
TEST_F(FindDeviationsTest, LargeFileIsSearchedToItsEnd) {
    std::vector<ToleranceRecord> records;
    // The letters ZC and zc keep the filler from matching H. Grades run from 1 to 18 and ranges
    // from 100 to 199: i = 40 gives side 0, grade 3, "ZC", range 101 and deviations 40 and -40.
    for (int i = 0; i < 40000; ++i)
        records.push_back(Rec(static_cast<std::uint8_t>(i % 2), static_cast<std::uint8_t>(1 + i / 2 % 18),
                              i % 4 < 2 ? "ZC" : "zc", static_cast<std::uint8_t>(100 + i / 36 % 100), i, -i));
    // The first and last records, and the pairs on either side of record numbers 16384 and 32768.
    const std::size_t targets[] = {0, 16383, 16384, 32767, 32768, 39999};
    // The upper deviation is the record's own index, so the value found tells which record
    // matched. Lower is -1 to keep the order valid for index 0 too.
    for (std::size_t t : targets) records[t] = Rec(1, 7, "H", 9, static_cast<std::int32_t>(t), -1);
    WriteToleranceFile(path_, records);
    // Each target is found once the ones before it are gone.
    for (std::size_t t : targets) {
        ASSERT_EQ(Lookup(H7At50), 0) << t;
        ASSERT_TRUE(found_.has_value());
        EXPECT_EQ(found_->Upper, static_cast<std::int32_t>(t));
        // Range 8 takes the record out of the match while the file keeps its length, so later
        // targets stay at their positions. Once record 0 is changed, the next lookup must give
        // 16383.
        records[t] = Rec(1, 7, "H", 8, 0, 0);
        WriteToleranceFile(path_, records);
    }
    EXPECT_EQ(Lookup(H7At50), IoErrorCode::ReadBeyondEnd);
    EXPECT_FALSE(found_.has_value());
    // The last record was itself a target, so by now it is the range 8 replacement with zero
    // deviations.
    EXPECT_EQ(EncodeToleranceRecord(last_), EncodeToleranceRecord(records.back()));
}

// The missing record leaves the file open; the next lookup reopens it from the
// first record and works normally.
TEST_F(FindDeviationsTest, LookupAfterAMissingRecordWorks) {
    WriteToleranceFile(path_, {Rec(0, 6, "g", 9, -9, -25), H7Range9});
    EXPECT_EQ(Lookup({1, "H", 6, 50}), IoErrorCode::ReadBeyondEnd);
    EXPECT_TRUE(State.ToleranceFile.IsOpen());
    // The g6 record is the first in the file, so a search that went on from where the last one
    // stopped would miss it. Its tolerance is -9 minus -25, or 16.
    ASSERT_EQ(Lookup({0, "g", 6, 50}), 0);
    ExpectFound({1, -9, -25, 16});
    EXPECT_FALSE(State.ToleranceFile.IsOpen());
}

TEST_F(FindDeviationsTest, FileReplacedBetweenLookupsIsReadAfresh) {
    WriteToleranceFile(path_, {H7Range9});
    ASSERT_EQ(Lookup(H7At50), 0);
    ExpectFound({1, 25, 0, 25});

    const std::string replacement = dir_.File("pasmir.new");
    WriteToleranceFile(replacement, {Rec(1, 7, "H", 9, 30, 5)});
    // The path now names a different file. A lookup still holding the old one would return 25 and
    // 0 instead of 30 and 5.
    fs::rename(replacement, path_);
    ASSERT_EQ(Lookup(H7At50), 0);
    ExpectFound({1, 30, 5, 25});
}

TEST_F(FindDeviationsTest, FileDeletedBetweenLookupsIsNotFound) {
    WriteToleranceFile(path_, {H7Range9});
    ASSERT_EQ(Lookup(H7At50), 0);
    // On a POSIX system a file held open stays readable after its name is removed, so the error
    // below shows that each lookup opens the file by name.
    fs::remove(path_);
    EXPECT_EQ(Lookup(H7At50), IoErrorCode::FileNotFound);
    EXPECT_FALSE(found_.has_value());
}

struct OpenFailureCase {
    // Also selects the setup in the test body; a name without a branch there would run as
    // missing_file does.
    const char* name;
    int code;
};

class FindDeviationsOpenFailure : public FindDeviationsTest, public ::testing::WithParamInterface<OpenFailureCase> {};

TEST_P(FindDeviationsOpenFailure, GivesNoResult) {
    const OpenFailureCase& c = GetParam();
    const std::string name = c.name;
    if (name == "missing_file") {
        // nothing written
    } else if (name == "missing_directory") {
        // The directory "gone" is not created, and a missing directory gives a different error
        // from a missing file.
        State.ToleranceFile.Assign(dir_.File("gone/pasmir.dan"));
    } else if (name == "directory_in_place_of_the_file") {
        fs::create_directory(path_);
    } else if (name == "unreadable_file") {
        WriteToleranceFile(path_, {H7Range9});
        fs::permissions(path_, fs::perms::none);
    } else if (name == "unbound_file") {
        // Drops the path that SetUp assigned, so the lookup starts with no file name at all.
        ResetCalcState();
        }
    {
        // Root can read a file whatever its permission bits say, so unreadable_file gives
        // AccessDenied only if the lookup runs without that privilege. The object lives for this
        // block alone, and the checks after it run outside its scope.
        OrdinaryUserFileAccess asUser;
        EXPECT_EQ(Lookup(H7At50), c.code);
    }
    EXPECT_FALSE(found_.has_value());
    // A failed open leaves nothing to close, in contrast to a failed search.
    EXPECT_FALSE(State.ToleranceFile.IsOpen());
}

INSTANTIATE_TEST_SUITE_P(Files, FindDeviationsOpenFailure,
                         ::testing::Values(OpenFailureCase{"missing_file", IoErrorCode::FileNotFound},
                                           OpenFailureCase{"missing_directory", IoErrorCode::InvalidFilename},
                                           OpenFailureCase{"directory_in_place_of_the_file",
                                                           IoErrorCode::AccessDenied},
                                           OpenFailureCase{"unreadable_file", IoErrorCode::AccessDenied},
                                           OpenFailureCase{"unbound_file", IoErrorCode::InvalidFilename}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
