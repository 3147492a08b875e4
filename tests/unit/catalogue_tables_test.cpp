/*
 * Checks the catalogue lookups for letters, grades, base fields and mating fields against tables
 * typed out in the test, where each expected list is one spaced string that Words cuts into a
 * vector. Whole vectors are compared, so order and duplicates count as much as membership. The
 * grade test also feeds the letters of its rows back into DeviationLetters, which ties two lookups
 * to one table. The last sweep walks from BaseFields into MatingFields and puts each designation
 * through the splitter and the grade conversion, so an entry that those refuse shows up here. The
 * tests share constants only and can run in any order.
 */
#include "catalogues/catalogue_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "core/designation.h"

namespace {

using List = std::vector<std::string>;

// An empty string skips the loop and gives an empty list, which is how the mating table below
// writes a missing row. A trailing space adds nothing, because start then equals the size, but two
// spaces in a row would add an empty entry.
List Words(const std::string& spaced) {
    List words;
    std::size_t start = 0;
    while (start < spaced.size()) {
        const auto space = spaced.find(' ', start);
        // For the last word space is npos, and npos minus start is still far more than what is
        // left, so substr runs to the end of the string.
        words.push_back(spaced.substr(start, space - start));
        // Without the break npos + 1 would wrap to 0 and the loop would begin again at the first
        // word without end.
        if (space == std::string::npos) break;
        start = space + 1;
    }
    return words;
}

bool Contains(const List& list, const std::string& entry) {
    return std::find(list.begin(), list.end(), entry) != list.end();
}

List GradesOneToEighteen() {
    List grades;
    for (int g = 1; g <= 18; ++g) grades.push_back(std::to_string(g));
    return grades;
}

// The normal flag comes first and the preferred flag second. A caller that sets the second alone
// still gets the full lists.
TEST(FilterLevel, PreferredActsOnlyTogetherWithNormal) {
    EXPECT_EQ(LevelOf(0, 0), FilterLevel::Full);
    EXPECT_EQ(LevelOf(0, 1), FilterLevel::Full);
    EXPECT_EQ(LevelOf(1, 0), FilterLevel::Normal);
    EXPECT_EQ(LevelOf(1, 1), FilterLevel::Preferred);
}

struct LettersCase {
    std::uint8_t hole;
    FilterLevel level;
    const char* letters;
};

// The two sides do not mirror each other at the normal level: the shafts go on to u, the holes end
// at T. The preferred level drops M and T for holes, and m, t and u for shafts.
TEST(DeviationLetters, EverySideAndLevelInListOrder) {
    const LettersCase cases[] = {
        {1, FilterLevel::Full, "A B C CD D E EF F FG G H JS J K M N P R S T U V X Y Z ZA ZB ZC"},
        {0, FilterLevel::Full, "a b c cd d e ef f fg g h js j k m n p r s t u v x y z za zb zc"},
        {1, FilterLevel::Normal, "A B C D E F G H JS K M N P R S T"},
        {0, FilterLevel::Normal, "a b c d e f g h js k m n p r s t u"},
        {1, FilterLevel::Preferred, "A B C D E F G H JS K N P R S"},
        {0, FilterLevel::Preferred, "a b c d e f g h js k n p r s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.hole ? "hole " : "shaft ") + c.letters);
        EXPECT_EQ(DeviationLetters(c.hole, c.level), Words(c.letters));
    }
}

// Grades are spaced text for Words. The order of the rows matters too, since the letters are
// compared with DeviationLetters in that order.
struct GradeRow {
    const char* letter;
    const char* grades;
};

// Every row of the normal and the preferred grade tables, written out here from
// the catalogue's published tables rather than taken from the code's own table.
const GradeRow NormalHoleRows[] = {
    {"A", "11"}, {"B", "11"}, {"C", "11"}, {"D", "9 10 11"}, {"E", "8 9 10"}, {"F", "7 8 9"},
    {"G", "6 7"}, {"H", "6 7 8 9 10 11"}, {"JS", "6 7 8"}, {"K", "6 7 8"}, {"M", "6 7 8"},
    {"N", "6 7 8"}, {"P", "6 7 8"}, {"R", "6 7 8"}, {"S", "6 7"}, {"T", "6 7"},
};
// Not the hole rows in lower case: g has 5 6 where G has 6 7, h has no 10 although H does, and u
// has a row while U has none.
const GradeRow NormalShaftRows[] = {
    {"a", "11"}, {"b", "11"}, {"c", "11"}, {"d", "8 9 10"}, {"e", "7 8 9"}, {"f", "6 7 8"},
    {"g", "5 6"}, {"h", "5 6 7 8 9 11"}, {"js", "5 6 7"}, {"k", "5 6 7"}, {"m", "5 6 7"},
    {"n", "5 6 7"}, {"p", "5 6 7"}, {"r", "5 6 7"}, {"s", "5 6 7"}, {"t", "5 6 7"}, {"u", "7"},
};
// Each letter has a single grade here except H, which has four.
const GradeRow PreferredHoleRows[] = {
    {"A", "11"}, {"B", "11"}, {"C", "11"}, {"D", "10"}, {"E", "9"}, {"F", "8"}, {"G", "7"},
    {"H", "7 8 9 11"}, {"JS", "7"}, {"K", "7"}, {"N", "7"}, {"P", "7"}, {"R", "7"}, {"S", "7"},
};
const GradeRow PreferredShaftRows[] = {
    {"a", "11"}, {"b", "11"}, {"c", "11"}, {"d", "9"}, {"e", "8"}, {"f", "7"}, {"g", "6"},
    {"h", "6 7 9 11"}, {"js", "6"}, {"k", "6"}, {"n", "6"}, {"p", "6"}, {"r", "6"}, {"s", "6"},
};

// The flags are kept as the caller would pass them and go through LevelOf in the test. The
// pointers mark a half-open range in one of the arrays above and own nothing.
struct GradeTable {
    std::uint8_t hole;
    std::uint8_t onlyNormal;
    std::uint8_t onlyPreferred;
    const GradeRow* begin;
    const GradeRow* end;
};

// The preferred tables set both flags, because the preferred flag alone would select the full
// level and its 1 to 18 for each letter.
TEST(Grades, EveryRowOfTheNormalAndPreferredTablesOfBothSides) {
    const GradeTable tables[] = {
        {1, 1, 0, std::begin(NormalHoleRows), std::end(NormalHoleRows)},
        {0, 1, 0, std::begin(NormalShaftRows), std::end(NormalShaftRows)},
        {1, 1, 1, std::begin(PreferredHoleRows), std::end(PreferredHoleRows)},
        {0, 1, 1, std::begin(PreferredShaftRows), std::end(PreferredShaftRows)},
    };
    for (const GradeTable& table : tables) {
        const FilterLevel level = LevelOf(table.onlyNormal, table.onlyPreferred);
        List lettersWithRows;
        for (const GradeRow* row = table.begin; row != table.end; ++row) {
            SCOPED_TRACE(std::string("letter '") + row->letter + "' hole " + std::to_string(table.hole) +
                         " preferred " + std::to_string(table.onlyPreferred));
            // For "D" in the normal hole table this expects the texts 9, 10, 11 in numeric order;
            // sorted as text, 10 and 11 would come before 9.
            EXPECT_EQ(Grades(table.hole, level, row->letter), Words(row->grades));
            lettersWithRows.push_back(row->letter);
        }
        // The letter list of a level is exactly the letters that have a grade row there.
        EXPECT_EQ(DeviationLetters(table.hole, level), lettersWithRows);
    }
}

struct NoRowCase {
    std::uint8_t hole;
    std::uint8_t onlyNormal;
    std::uint8_t onlyPreferred;
    const char* letter;
};

// A lookup that finds nothing must return an empty list and not throw. Each case sets the normal
// flag, since the full level gives grades even to unknown letters.
TEST(Grades, ALetterWithoutARowOfItsLevelAndSideGetsNone) {
    const NoRowCase cases[] = {
        {1, 1, 0, "U"},   // the normal hole list ends at T
        {0, 1, 0, "H"},   // upper case asked for as a shaft
        {1, 1, 0, "h"},   // lower case asked for as a hole
        {1, 1, 0, "J"},   // only in the full list
        {0, 1, 1, "za"},
        {0, 1, 1, "m"},   // normal, but not preferred
        {1, 1, 1, "T"},
        {0, 1, 1, "u"},
        {1, 1, 0, ""},
        {1, 1, 0, "Js"},  // whole texts, case significant
        {0, 1, 0, "j"},
        {1, 1, 0, "H "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("letter '") + c.letter + "' hole " + std::to_string(c.hole) +
                     " preferred " + std::to_string(c.onlyPreferred));
        EXPECT_EQ(Grades(c.hole, LevelOf(c.onlyNormal, c.onlyPreferred), c.letter), List{});
    }
}

// A non-empty list at this level therefore does not show that the letter exists; that has to be
// checked against DeviationLetters.
TEST(Grades, FullLevelOffersOneToEighteenForAnyLetter) {
    for (const char* letter : {"H", "h", "J", "za", "ZC", "", "u", "U", "nonsense"}) {
        for (std::uint8_t hole : {0, 1}) {
            SCOPED_TRACE(letter);
            EXPECT_EQ(Grades(hole, LevelOf(0, 0), letter), GradesOneToEighteen());
            EXPECT_EQ(Grades(hole, LevelOf(0, 1), letter), GradesOneToEighteen());
        }
    }
}

struct FieldsCase {
    std::uint8_t holeBasis;
    std::uint8_t onlyPreferred;
    const char* fields;
};

// The preferred flag works alone here, with no normal flag beside it as in LevelOf. The fields do
// not follow from the preferred grade rows either: h has 6 7 9 11 there, but the base fields are
// h6 h7 h8 h11.
TEST(BaseFields, BothSystemsAtBothLevels) {
    const FieldsCase cases[] = {
        {1, 0, "H5 H6 H7 H8 H9 H10 H11 H12"},
        {1, 1, "H7 H8 H9 H11"},
        {0, 0, "h4 h5 h6 h7 h8 h9 h10 h11 h12"},
        {0, 1, "h6 h7 h8 h11"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        EXPECT_EQ(BaseFields(c.holeBasis, c.onlyPreferred), Words(c.fields));
    }
}

struct MatingCase {
    std::uint8_t holeBasis;
    std::uint8_t onlyPreferred;
    const char* base;
    const char* mating;  // empty: no row
};

// With holeBasis 1 the base is a hole and the mates are shafts; with 0 it is the other way round.
// H1 must find nothing although H10, H11 and H12 begin with it, which rules out a search by
// prefix.
TEST(MatingFields, RowsOfBothSystemsAndMissingRows) {
    const MatingCase cases[] = {
        {1, 0, "H5", "g4 h4 js4 k4 m4 n4"},
        {1, 0, "H6", "f6 g5 h5 js5 k5 m5 n5 p5 r5 s5"},
        {1, 0, "H7", "c8 d8 e8 f7 g6 h6 js6 k6 m6 n6 p6 r6 s6 s7 t6 u7"},
        {1, 0, "H8", "c8 d8 d9 e8 e9 f8 f9 h7 h8 h9 js7 k7 m7 n7 s7 u8 x8 z8"},
        {1, 0, "H9", "d9 e8 e9 f8 f9 h8 h9"},
        {1, 0, "H10", "d10 h9 h10"},
        {1, 0, "H11", "a11 b11 c11 d11 h11"},
        {1, 0, "H12", "b12 h12"},
        {1, 1, "H7", "e8 f7 g6 h6 js6 k6 m6 n6 p6 r6 s6"},
        {1, 1, "H8", "d9 e8 h7 h8"},
        {1, 1, "H9", "d9"},
        {1, 1, "H11", "d11 h11"},
        {1, 1, "H5", ""},
        {1, 1, "H12", ""},
        {0, 0, "h4", "G5 H5 JS5 K5 M5 N5"},
        {0, 0, "h5", "F7 G6 H7 JS6 K6 M6 N6 P6"},
        {0, 0, "h6", "D8 E8 F7 F8 G7 H7 JS7 K7 M7 N7 P7 R7 S7 T7"},
        {0, 0, "h7", "D8 E8 F8 H8 JS8 K8 M8 N8 U8"},
        {0, 0, "h8", "D8 D9 E8 E9 F8 F9 H8 H9"},
        {0, 0, "h9", "D9 D10 E9 F9 H8 H9 H10"},
        {0, 0, "h10", "D10 H10"},
        {0, 0, "h11", "A11 B11 C11 D11 H11"},
        {0, 0, "h12", "B12 H12"},
        {0, 1, "h6", "F8 H7 K7 N7 P7"},
        {0, 1, "h7", "H8"},
        {0, 1, "h8", "E9 H8"},
        {0, 1, "h11", "H11"},
        {0, 1, "h4", ""},
        {0, 1, "h9", ""},
        // Whole texts, case significant, and the system's own table only.
        {1, 0, "", ""},
        {1, 0, "h7", ""},
        {0, 0, "H7", ""},
        {1, 0, "H1", ""},
        {1, 0, "H7 ", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("basic '") + c.base + "' preferred " + std::to_string(c.onlyPreferred));
        EXPECT_EQ(MatingFields(c.holeBasis, c.onlyPreferred, c.base), Words(c.mating));
    }
}

// Splits a fit-table entry with the compute command's own splitter and grade
// conversion: the letter must be one of the side's letters and the grade 1 to 18.
void ExpectDesignationOfSide(const std::string& field, std::uint8_t hole) {
    SCOPED_TRACE(field);
    const FieldDesignation split = SplitDesignation(field, hole ? "JS" : "js");
    EXPECT_TRUE(Contains(DeviationLetters(hole, FilterLevel::Full), split.Letter)) << split.Letter;
    std::uint8_t grade = 0;
    // A failed ASSERT leaves only this helper, so the caller goes on with the next field. It has
    // to stop here because the checks below need a converted grade.
    ASSERT_NO_THROW(grade = GradeFromText(split.GradeText)) << split.GradeText;
    EXPECT_GE(grade, 1);
    EXPECT_LE(grade, 18);
    EXPECT_EQ(split.GradeText, std::to_string(grade));  // no leading zero, nothing after the digits
}

TEST(FitTables, EveryOfferedBasicFieldHasMatesAndEveryDesignationSplits) {
    for (std::uint8_t holeBasis : {0, 1}) {
        for (std::uint8_t preferred : {0, 1}) {
            for (const std::string& base : BaseFields(holeBasis, preferred)) {
                ExpectDesignationOfSide(base, holeBasis);
                EXPECT_EQ(base.substr(0, 1), holeBasis ? "H" : "h");
                const List mating = MatingFields(holeBasis, preferred, base);
                EXPECT_FALSE(mating.empty()) << base;
                for (const std::string& field : mating) {
                    // Mates lie on the side opposite the base: with holeBasis 1, H7 is checked as
                    // a hole and its mate g6 as a shaft.
                    ExpectDesignationOfSide(field, holeBasis ? 0 : 1);
                }
                // The preferred fits are a selection of the normal ones.
                if (preferred != 0) {
                    const List normal = MatingFields(holeBasis, 0, base);
                    // Only membership is checked here; the order of the preferred mates is fixed
                    // by the rows of the MatingFields test.
                    for (const std::string& field : mating) EXPECT_TRUE(Contains(normal, field)) << field;
                }
            }
        }
    }
}

// The order is not alphabetical, as m comes before c, so sorting the list would fail.
TEST(GeneralClasses, FourClassesInListOrder) {
    EXPECT_EQ(GeneralClasses(), Words("f m c v"));
}

}  // namespace
