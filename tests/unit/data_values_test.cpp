// Limit deviations of the built data files against well-known values of the
// ISO 286-2 and ISO 2768-1 tables: first as the records stand, then through
// the program's own lookups.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>

#include "engine/calc_state.h"
#include "engine/proc.h"
#include "engine/records.h"
#include "engine/wybor_zakresu.h"
#include "support/fixture_files.h"

namespace {

// PASMIR_BUILT_DATA_DIR has to be a string literal supplied by the build. Wrapping it in
// std::string lets + join the file name to it.
const std::string BuiltTolerancePath = std::string(PASMIR_BUILT_DATA_DIR) + "/pasmir.dan";
const std::string BuiltGeneralPath = std::string(PASMIR_BUILT_DATA_DIR) + "/t_ogolne.dan";

// The upper limit comes first, so a table entry such as {7, -18} reads as +7 and -18. Swapping the
// two fields would still compile and would silently turn the expectations of the whole table
// round.
struct Deviations {
    std::int32_t upper;
    std::int32_t lower;
};

// One expected table entry. The first four values after the name select a record: hole is 1 for a
// hole and 0 for a shaft, and size is any nominal size inside the wanted range, not a range index.
// The name ends up in the test's name, so it must be unique in the table and hold only letters,
// digits and underscores.
struct KnownField {
    const char* name;
    std::uint8_t hole;
    const char* letter;
    std::uint8_t grade;
    double size;                       // mm
    std::optional<Deviations> limits;  // file units; nullopt: the standard gives no value
};

// Failure messages name the case instead of dumping its bytes.
void PrintTo(const KnownField& c, std::ostream* os) { *os << c.name; }

// Converts to an empty limits field, so a row without a standard value says so instead of showing
// a bare nullopt.
constexpr std::nullopt_t NoneDefined = std::nullopt;

// Grades 1..4 in tenths of a micrometre, 5..18 in micrometres.
const KnownField KnownFields[] = {
    {"H7_at_50", 1, "H", 7, 50, Deviations{25, 0}},
    {"g6_at_50", 0, "g", 6, 50, Deviations{-9, -25}},
    {"s6_over_40_to_50", 0, "s", 6, 45, Deviations{59, 43}},
    {"K7_over_30_to_50", 1, "K", 7, 40, Deviations{7, -18}},
    {"M6_at_300_special_case", 1, "M", 6, 300, Deviations{-9, -41}},
    {"M7_at_300", 1, "M", 7, 300, Deviations{0, -52}},
    {"N9_at_50", 1, "N", 9, 50, Deviations{0, -62}},
    {"N9_over_18_to_30", 1, "N", 9, 25, Deviations{0, -52}},
    {"js6_at_10_half_rounded_down", 0, "js", 6, 10, Deviations{4, -4}},
    {"JS7_at_40_half_rounded_down", 1, "JS", 7, 40, Deviations{12, -12}},
    {"js1_at_25_tenths_rounded_down", 0, "js", 1, 25, Deviations{7, -7}},
    {"h3_up_to_3_in_tenths", 0, "h", 3, 2, Deviations{0, -20}},
    {"k4_over_3_to_6_in_tenths", 0, "k", 4, 5, Deviations{50, 10}},
    {"F8_over_18_to_30", 1, "F", 8, 25, Deviations{53, 20}},
    {"G7_over_18_to_30", 1, "G", 7, 25, Deviations{28, 7}},
    {"E9_over_18_to_30", 1, "E", 9, 25, Deviations{92, 40}},
    {"D10_over_18_to_30", 1, "D", 10, 25, Deviations{149, 65}},
    {"H11_over_40_to_50", 1, "H", 11, 45, Deviations{160, 0}},
    {"K6_over_18_to_30", 1, "K", 6, 25, Deviations{2, -11}},
    {"N7_over_18_to_30", 1, "N", 7, 25, Deviations{-7, -28}},
    {"P6_over_18_to_30", 1, "P", 6, 25, Deviations{-18, -31}},
    {"P7_over_18_to_30", 1, "P", 7, 25, Deviations{-14, -35}},
    {"S7_over_18_to_30", 1, "S", 7, 25, Deviations{-27, -48}},
    {"U7_over_18_to_24", 1, "U", 7, 20, Deviations{-33, -54}},
    {"J7_over_18_to_30", 1, "J", 7, 25, Deviations{12, -9}},
    {"c11_over_40_to_50", 0, "c", 11, 45, Deviations{-130, -290}},
    {"d9_over_30_to_50", 0, "d", 9, 40, Deviations{-80, -142}},
    {"e8_over_30_to_50", 0, "e", 8, 40, Deviations{-50, -89}},
    {"f7_over_18_to_30", 0, "f", 7, 25, Deviations{-20, -41}},
    {"j6_over_18_to_30", 0, "j", 6, 25, Deviations{9, -4}},
    {"k6_over_18_to_30", 0, "k", 6, 25, Deviations{15, 2}},
    {"p6_over_18_to_30", 0, "p", 6, 25, Deviations{35, 22}},
    {"r6_over_18_to_30", 0, "r", 6, 25, Deviations{41, 28}},
    {"t6_over_24_to_30", 0, "t", 6, 25, Deviations{54, 41}},
    {"u6_over_18_to_24", 0, "u", 6, 20, Deviations{54, 41}},
    {"h7_at_3150", 0, "h", 7, 3150, Deviations{0, -210}},
    {"H7_at_half_a_millimetre", 1, "H", 7, 0.5, Deviations{10, 0}},
    {"K9_up_to_3", 1, "K", 9, 2, Deviations{0, -25}},
    {"j8_up_to_3", 0, "j", 8, 2, Deviations{8, -6}},
    {"K9_over_3_none", 1, "K", 9, 4, NoneDefined},
    {"j8_over_3_none", 0, "j", 8, 4, NoneDefined},
    {"j4_none", 0, "j", 4, 25, NoneDefined},
    {"J5_none", 1, "J", 5, 25, NoneDefined},
    {"t6_over_18_to_24_none", 0, "t", 6, 20, NoneDefined},
    {"a11_over_500_none", 0, "a", 11, 501, NoneDefined},
    {"A11_over_500_none", 1, "A", 11, 3000, NoneDefined},
    {"cd6_over_10_none", 0, "cd", 6, 11, NoneDefined},
    {"zc8_over_500_none", 0, "zc", 8, 600, NoneDefined},
    // Δ is tabulated for IT3..IT8 only, so K..ZC of the finest grades built with Δ do not exist.
    {"K2_over_3_none", 1, "K", 2, 25, NoneDefined},
};

// Holds no state of its own. Both tests on this fixture run once for each row of KnownFields, so a
// new row is checked in the raw records and through the lookup alike.
class KnownFieldTest : public ::testing::TestWithParam<KnownField> {};

// Decodes the whole tolerance file independently of FindDeviations, so that a wrong record can be
// told from a wrong lookup. The key is side, letter, grade and range index.
std::map<std::tuple<std::uint8_t, std::string, std::uint8_t, std::uint8_t>, ToleranceRecord> RecordsByKey() {
    const auto bytes = ReadBytes(BuiltTolerancePath);
    std::map<std::tuple<std::uint8_t, std::string, std::uint8_t, std::uint8_t>, ToleranceRecord> records;
    // The bound is tested on the end of the record, so an incomplete record at the end of the file
    // is left out rather than read past the buffer.
    for (std::size_t at = 0; at + ToleranceRecordSize <= bytes.size(); at += ToleranceRecordSize) {
        ToleranceRecordBytes raw;
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), ToleranceRecordSize, raw.begin());
        const auto r = DecodeToleranceRecord(raw);
        // The letter is cut to LetterLength, which keeps "j" and "js" apart and leaves unused
        // bytes out of the key. If two records had the same key, emplace would keep the first.
        records.emplace(std::make_tuple(r.Hole, std::string(r.Letter.data(), r.LetterLength), r.Grade, r.RangeIndex),
                        r);
    }
    return records;
}

TEST_P(KnownFieldTest, RecordHoldsTheStandardLimits) {
    // Static, so the file is read and decoded once, by the first case to run in the process, and
    // then shared read-only by the later ones.
    static const auto records = RecordsByKey();
    const auto& known = GetParam();
    // SizeRange turns millimetres into the stored range index. The choice matters within one main
    // step: t6 has no value at 20 mm but 54 and 41 at 25 mm.
    const auto found = records.find({known.hole, known.letter, known.grade, SizeRange(known.size)});
    ASSERT_NE(found, records.end());
    if (known.limits) {
        EXPECT_EQ(found->second.Upper, known.limits->upper);
        EXPECT_EQ(found->second.Lower, known.limits->lower);
    } else {
        // A field the standard leaves undefined still needs a record of its own, since the search
        // above must succeed. That record carries the mark in both limits.
        EXPECT_EQ(found->second.Upper, NoValue);
        EXPECT_EQ(found->second.Lower, NoValue);
    }
}

TEST_P(KnownFieldTest, FindDeviationsReadsTheSameFromTheFile) {
    const auto& known = GetParam();
    // State and FileMode are globals shared with other tests, so the case starts from a reset
    // state before it assigns the file.
    ResetCalcState();
    FileMode = FileOpenMode::ReadOnly;
    State.ToleranceFile.Assign(BuiltTolerancePath);
    // Receives the record as read. In the no-value cases the result is empty, and only this copy
    // shows that the lookup reached a marked record.
    ToleranceRecord read{};
    const std::optional<FoundDeviations> found =
        FindDeviations(State.ToleranceFile, known.hole, known.letter, known.grade, known.size, &read);

    if (known.limits) {
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->Upper, known.limits->upper);
        EXPECT_EQ(found->Lower, known.limits->lower);
        // The tolerance is the difference of the stored limits: M6 at 300 mm gives -9 - (-41) =
        // 32. For js6 at 10 mm it gives 4 - (-4) = 8, although IT6 is 9 there, because each half
        // was rounded down.
        EXPECT_EQ(found->Tolerance, known.limits->upper - known.limits->lower);
    } else {
        EXPECT_FALSE(found.has_value());
        EXPECT_EQ(read.Upper, NoValue);
        EXPECT_EQ(read.Lower, NoValue);
    }
    ResetCalcState();
    FileMode = FileOpenMode::ReadWrite;
}

// The lambda names each case after its row, giving for example
// Iso286/KnownFieldTest.RecordHoldsTheStandardLimits/H7_at_50.
INSTANTIATE_TEST_SUITE_P(Iso286, KnownFieldTest, ::testing::ValuesIn(KnownFields),
                         [](const auto& info) { return std::string(info.param.name); });

// General tolerances are symmetric, so one positive number stands for both limits: 300 means +300
// and -300 µm.
struct KnownGeneral {
    const char* name;
    const char* classLetter;
    double size;
    std::optional<std::int32_t> deviation;  // µm; nullopt: no value
};

// Failure messages name the case instead of dumping its bytes.
void PrintTo(const KnownGeneral& c, std::ostream* os) { *os << c.name; }

// The ends of the size ranges; the inner sizes are in the table below.
const KnownGeneral KnownGeneralTolerances[] = {
    {"f_at_half_a_millimetre", "f", 0.5, 50}, {"m_at_3", "m", 3, 100},
    {"f_at_1000", "f", 1000, 300},           {"c_at_4000", "c", 4000, 4000},
    {"v_at_4000", "v", 4000, 8000},
};

class KnownGeneralTest : public ::testing::TestWithParam<KnownGeneral> {};

TEST_P(KnownGeneralTest, FindGeneralToleranceReadsTheIso2768Value) {
    const auto& known = GetParam();
    ResetCalcState();
    FileMode = FileOpenMode::ReadOnly;
    State.GeneralFile.Assign(BuiltGeneralPath);

    GeneralRecord read{};
    const std::optional<FoundDeviations> found =
        FindGeneralTolerance(State.GeneralFile, known.classLetter, known.size, &read);

    // The raw record is compared as well as the result, with an absent expectation translated to
    // the file's own mark. For f at 0.5 mm the record must hold 50 and the result +50 and -50.
    EXPECT_EQ(read.Deviation, known.deviation.value_or(NoGeneralValue));
    EXPECT_EQ(found.has_value(), known.deviation.has_value());
    if (found) {
        EXPECT_EQ(found->Upper, *known.deviation);
        EXPECT_EQ(found->Lower, -*known.deviation);
    }
    // The checks above are all EXPECT, so a mismatch does not keep the test from reaching this
    // clean-up of the shared globals.
    ResetCalcState();
    FileMode = FileOpenMode::ReadWrite;
}

INSTANTIATE_TEST_SUITE_P(Iso2768, KnownGeneralTest, ::testing::ValuesIn(KnownGeneralTolerances),
                         [](const auto& info) { return std::string(info.param.name); });

// Used for the two gaps in the table below: class v up to 3 mm and class f over 2000 mm.
constexpr std::optional<std::int32_t> NoGeneral = std::nullopt;

// Only size takes part in the lookup; range is text for failure messages. The four columns are
// named after the class letters and must keep this order, because the rows are initialised by
// position.
struct Iso2768Row {
    const char* range;
    double size;  // mm, inside the range
    std::optional<std::int32_t> f, m, c, v;  // µm
};

// ISO 2768-1, permissible deviations for linear dimensions (± mm, here in µm),
// typed in from the published table.
const Iso2768Row Iso2768Linear[] = {
    {"0,5 to 3", 1, 50, 100, 200, NoGeneral},
    {"over 3 to 6", 4.5, 50, 100, 300, 500},
    {"over 6 to 30", 18, 100, 200, 500, 1000},
    {"over 30 to 120", 75, 150, 300, 800, 1500},
    {"over 120 to 400", 250, 200, 500, 1200, 2500},
    {"over 400 to 1000", 700, 300, 800, 2000, 4000},
    {"over 1000 to 2000", 1500, 500, 1200, 3000, 6000},
    {"over 2000 to 4000", 3000, NoGeneral, 2000, 4000, 8000},
};

// Eight rows by four classes make 32 lookups in a single test. The trace names the class and range
// of a mismatch, and the loop goes on to the remaining ones.
TEST(Iso2768Linear, EveryClassInEveryRangeFromTheBuiltFile) {
    FileMode = FileOpenMode::ReadOnly;
    for (const Iso2768Row& row : Iso2768Linear) {
        // Pairs each column with the letter passed to the lookup. For the row over 30 to 120, "m"
        // goes with 300, so a size of 75 mm must give +300 and -300.
        const std::pair<const char*, std::optional<std::int32_t>> classes[] = {
            {"f", row.f}, {"m", row.m}, {"c", row.c}, {"v", row.v}};
        for (const auto& [classLetter, deviation] : classes) {
            SCOPED_TRACE(std::string("class ") + classLetter + ", " + row.range + " mm");
            ResetCalcState();
            // Assigned again after each reset, so every lookup starts from a freshly bound file
            // and does not depend on what the previous one left behind.
            State.GeneralFile.Assign(BuiltGeneralPath);
            const std::optional<FoundDeviations> found =
                FindGeneralTolerance(State.GeneralFile, classLetter, row.size);
            EXPECT_EQ(found.has_value(), deviation.has_value());
            // Both sides are tested before being dereferenced. If only one has a value, the line
            // above has already reported it.
            if (found && deviation) {
                EXPECT_EQ(found->Upper, *deviation);
                EXPECT_EQ(found->Lower, -*deviation);
            }
        }
    }
    ResetCalcState();
    FileMode = FileOpenMode::ReadWrite;
}

}  // namespace
