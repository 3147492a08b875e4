// Properties that every record of the built "pasmir.dan" must have: each field
// spans its standard tolerance, js/JS lie symmetric about zero, and holes and
// shafts of the same letter agree by the rules of ISO 286-1. The tolerances
// are read from the ISO table it_grades.csv; the other tables are checked only
// through these relations, so an error in one table shows against the others.
#include <gtest/gtest.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/records.h"
#include "engine/wybor_zakresu.h"
#include "support/fixture_files.h"

namespace {

const std::string BuiltTolerancePath = std::string(PASMIR_BUILT_DATA_DIR) + "/pasmir.dan";
const std::string ItGradesPath = std::string(PASMIR_DATA_DIR) + "/iso/it_grades.csv";

constexpr int Grades = 18;
constexpr int Ranges = 41;

using Key = std::tuple<std::uint8_t, std::string, int, int>;  // side, letter, grade, range

std::int64_t TenthsPerUnit(int grade) { return grade <= 4 ? 1 : 10; }

class DataInvariants : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        LoadRecords();
        LoadTolerances();
    }

    static const ToleranceRecord& Record(std::uint8_t hole, const std::string& letter, int grade, int range) {
        return records_.at({hole, letter, grade, range});
    }
    static bool HasValue(const ToleranceRecord& r) { return r.Upper != NoValue && r.Lower != NoValue; }
    // ITn in file units of the grade, and in tenths of a micrometre.
    static std::int32_t It(int grade, int range) { return itFileUnits_.at({grade, range}); }
    static std::int64_t ItTenths(int grade, int range) { return It(grade, range) * TenthsPerUnit(grade); }
    static std::int64_t Tenths(std::int32_t fileUnits, int grade) { return fileUnits * TenthsPerUnit(grade); }

    static std::map<Key, ToleranceRecord> records_;
    static std::map<std::pair<int, int>, std::int32_t> itFileUnits_;  // (grade, range)

private:
    static void LoadRecords() {
        const auto bytes = ReadBytes(BuiltTolerancePath);
        for (std::size_t at = 0; at + ToleranceRecordSize <= bytes.size(); at += ToleranceRecordSize) {
            ToleranceRecordBytes raw;
            std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), ToleranceRecordSize, raw.begin());
            const auto r = DecodeToleranceRecord(raw);
            records_[{r.Hole, std::string(r.Letter.data(), r.LetterLength), r.Grade, r.RangeIndex}] = r;
        }
    }

    // it_grades.csv: over_mm,upto_mm,IT1..IT18 in µm, one row per main step;
    // every range inside a step has the step's tolerances.
    static void LoadTolerances() {
        std::ifstream in(ItGradesPath);
        ASSERT_TRUE(in) << ItGradesPath;
        std::string line;
        std::getline(in, line);  // header
        while (std::getline(in, line)) {
            if (line.empty()) continue;
            std::vector<double> cells;
            std::stringstream fields(line);
            for (std::string field; std::getline(fields, field, ',');) {
                double value = 0;
                const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
                ASSERT_TRUE(error == std::errc{} && end == field.data() + field.size()) << line;
                cells.push_back(value);
            }
            ASSERT_EQ(cells.size(), 2u + Grades) << line;
            const int first = SizeRange(std::nextafter(cells[0], std::numeric_limits<double>::infinity()));
            const int last = SizeRange(cells[1]);
            for (int range = first; range <= last; ++range) {
                for (int grade = 1; grade <= Grades; ++grade) {
                    const double micrometres = cells[static_cast<std::size_t>(1 + grade)];
                    itFileUnits_[{grade, range}] =
                        static_cast<std::int32_t>(std::lround(micrometres * 10 / double(TenthsPerUnit(grade))));
                }
            }
        }
        ASSERT_EQ(itFileUnits_.size(), std::size_t(Grades * Ranges));
    }
};

std::map<Key, ToleranceRecord> DataInvariants::records_;
std::map<std::pair<int, int>, std::int32_t> DataInvariants::itFileUnits_;

const std::vector<std::string> HoleLettersAToH = {"A", "B", "C", "CD", "D", "E", "EF", "F", "FG", "G", "H"};
const std::vector<std::string> HoleLettersPToZc = {"P", "R", "S", "T", "U", "V", "X", "Y", "Z", "ZA", "ZB", "ZC"};

std::string Lower(std::string letter) {
    for (auto& c : letter) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return letter;
}

// Ranges 2..25: over 3 up to 500 mm, the sizes for which ISO 286-1 adds Δ.
bool AddsDelta(int range) { return range >= 2 && range <= 25; }

TEST_F(DataInvariants, BasicHoleAndShaftSpanTheirToleranceFromZero) {
    for (int grade = 1; grade <= Grades; ++grade) {
        for (int range = 1; range <= Ranges; ++range) {
            SCOPED_TRACE("grade " + std::to_string(grade) + " range " + std::to_string(range));
            EXPECT_EQ(Record(1, "H", grade, range).Upper, It(grade, range));
            EXPECT_EQ(Record(1, "H", grade, range).Lower, 0);
            EXPECT_EQ(Record(0, "h", grade, range).Upper, 0);
            EXPECT_EQ(Record(0, "h", grade, range).Lower, -It(grade, range));
        }
    }
}

TEST_F(DataInvariants, EveryFieldWithAValueSpansExactlyItsTolerance) {
    std::size_t withValue = 0;
    for (const auto& [key, r] : records_) {
        const auto& [hole, letter, grade, range] = key;
        SCOPED_TRACE(letter + std::to_string(grade) + " range " + std::to_string(range));
        // The no-value mark is never half of a record.
        ASSERT_EQ(r.Upper == NoValue, r.Lower == NoValue);
        if (!HasValue(r)) continue;
        ++withValue;
        EXPECT_GE(r.Upper, r.Lower);
        if (letter == "js" || letter == "JS") continue;  // see the symmetric test
        EXPECT_EQ(r.Upper - r.Lower, It(grade, range));
    }
    EXPECT_GT(withValue, 0u);
}

// ±ITn/2; where ITn in file units is odd the half is rounded down towards zero.
TEST_F(DataInvariants, SymmetricFieldsHoldHalfTheToleranceEitherSide) {
    int halvesRoundedDown = 0;
    for (std::uint8_t hole : {0, 1}) {
        const std::string letter = hole ? "JS" : "js";
        for (int grade = 1; grade <= Grades; ++grade) {
            for (int range = 1; range <= Ranges; ++range) {
                SCOPED_TRACE(letter + std::to_string(grade) + " range " + std::to_string(range));
                const auto& r = Record(hole, letter, grade, range);
                ASSERT_TRUE(HasValue(r));
                EXPECT_EQ(r.Upper, -r.Lower);
                EXPECT_EQ(r.Upper, It(grade, range) / 2);
                halvesRoundedDown += It(grade, range) % 2;
            }
        }
    }
    // js6 over 6 up to 10 mm (IT6 = 9 µm) is one of them.
    EXPECT_EQ(Record(0, "js", 6, 3).Upper, 4);
    EXPECT_GT(halvesRoundedDown, 0);
}

// A..H: EI = −es of the shaft of the same letter, wherever either exists.
TEST_F(DataInvariants, HolesAToHMirrorTheShaftsAboutZero) {
    for (const auto& letter : HoleLettersAToH) {
        for (int grade = 1; grade <= Grades; ++grade) {
            for (int range = 1; range <= Ranges; ++range) {
                SCOPED_TRACE(letter + std::to_string(grade) + " range " + std::to_string(range));
                const auto& hole = Record(1, letter, grade, range);
                const auto& shaft = Record(0, Lower(letter), grade, range);
                ASSERT_EQ(HasValue(hole), HasValue(shaft));
                if (HasValue(hole)) {
                    EXPECT_EQ(hole.Lower, -shaft.Upper);
                }
            }
        }
    }
}

// P..ZC: ES = −ei of the shaft, plus Δ = ITn − ITn−1 for grades up to 7 over
// 3 up to 500 mm. Δ exists only from IT3 on, so IT1 and IT2 have no value there.
TEST_F(DataInvariants, HolesPToZcFollowTheShaftsWithDelta) {
    for (const auto& letter : HoleLettersPToZc) {
        for (int grade = 1; grade <= Grades; ++grade) {
            for (int range = 1; range <= Ranges; ++range) {
                SCOPED_TRACE(letter + std::to_string(grade) + " range " + std::to_string(range));
                const auto& hole = Record(1, letter, grade, range);
                const auto& shaft = Record(0, Lower(letter), grade, range);
                if (AddsDelta(range) && grade <= 2) {
                    EXPECT_FALSE(HasValue(hole));
                    continue;
                }
                ASSERT_EQ(HasValue(hole), HasValue(shaft));
                if (!HasValue(hole)) continue;
                const std::int64_t delta =
                    AddsDelta(range) && grade <= 7 ? ItTenths(grade, range) - ItTenths(grade - 1, range) : 0;
                EXPECT_EQ(Tenths(hole.Upper, grade), -Tenths(shaft.Lower, grade) + delta);
            }
        }
    }
}

// K, M, N up to IT8 over 3 up to 500 mm: ES = −ei + Δ, with ei of k4..k7 for K.
// The one exception of the standard: M6 over 250 up to 315 mm has ES = −9 µm.
TEST_F(DataInvariants, HolesKMNUpToIt8FollowTheShaftsWithDelta) {
    for (const std::string letter : {"K", "M", "N"}) {
        for (int grade = 3; grade <= 8; ++grade) {
            for (int range = 2; range <= 25; ++range) {
                SCOPED_TRACE(letter + std::to_string(grade) + " range " + std::to_string(range));
                const auto& hole = Record(1, letter, grade, range);
                const auto& shaft = Record(0, Lower(letter), letter == "K" ? 6 : grade, range);
                ASSERT_TRUE(HasValue(hole));
                ASSERT_TRUE(HasValue(shaft));
                const bool m6Exception = letter == "M" && grade == 6 && (range == 20 || range == 21);
                const std::int64_t delta = ItTenths(grade, range) - ItTenths(grade - 1, range);
                const std::int64_t expected =
                    m6Exception ? -90 : -Tenths(shaft.Lower, letter == "K" ? 6 : grade) + delta;
                EXPECT_EQ(Tenths(hole.Upper, grade), expected);
            }
        }
    }
}

}  // namespace
