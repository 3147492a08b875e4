/*
 * Answers which letters, grades, base fields, mating fields and general classes can be offered,
 * from constant tables held as space-separated text. A query picks a table by its hole or shaft
 * flag and its filter level, finds a row by exact key where the table has rows, and splits the
 * text into a fresh vector in table order. LevelOf turns two flags into the level that
 * DeviationLetters and Grades take, while the fit queries take the preferred flag directly.
 * Nothing here changes after compilation, so calls may come in any order.
 */
#include "catalogues/catalogue_tables.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// Each row lists its entries separated by single spaces, so that the tables
// read exactly like the lists the user sees.
struct Row {
    // Both views point at string literals, which live as long as the program.
    std::string_view key;
    std::string_view entries;
};

std::vector<std::string> SplitEntries(std::string_view entries) {
    std::vector<std::string> result;
    // Sized at once: the class parser reads every list of the catalogue at its first use.
    result.reserve(static_cast<std::size_t>(std::count(entries.begin(), entries.end(), ' ')) + 1);
    // "9 10 11" has two spaces, so three places are reserved and the loop cuts "9", then "10"; the
    // last search finds no space, so the rest, "11", is taken whole. Empty text gives an empty
    // list. Two spaces in a row would produce an empty entry, hence the single spaces in the
    // tables.
    while (!entries.empty()) {
        const auto space = entries.find(' ');
        result.emplace_back(entries.substr(0, space));
        if (space == std::string_view::npos) break;
        entries.remove_prefix(space + 1);
    }
    return result;
}

// Compares keys exactly, case included, from the first row on. A key without a row gives an empty
// list, not an error.
template <std::size_t N>
std::vector<std::string> EntriesOfRow(const std::array<Row, N>& table, const std::string& key) {
    for (const Row& row : table) {
        if (row.key == key) return SplitEntries(row.entries);
    }
    return {};
}

// --- Deviation letters -------------------------------------------------------

constexpr std::string_view FullHoleLetters =
    "A B C CD D E EF F FG G H JS J K M N P R S T U V X Y Z ZA ZB ZC";
constexpr std::string_view FullShaftLetters =
    "a b c cd d e ef f fg g h js j k m n p r s t u v x y z za zb zc";
// Each letter here needs a row in NormalHoleGrades, or choosing it would give no grades. The other
// three reduced letter lists are tied to their grade tables in the same way.
constexpr std::string_view NormalHoleLetters = "A B C D E F G H JS K M N P R S T";
constexpr std::string_view NormalShaftLetters = "a b c d e f g h js k m n p r s t u";
constexpr std::string_view PreferredHoleLetters = "A B C D E F G H JS K N P R S";
constexpr std::string_view PreferredShaftLetters = "a b c d e f g h js k n p r s";

// --- Grades per letter -------------------------------------------------------

constexpr std::string_view FullGrades = "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18";

// Keep the array size equal to the number of rows: too many rows do not compile, but too few leave
// blank rows at the end without a warning.
constexpr std::array<Row, 16> NormalHoleGrades{{
    {"A", "11"}, {"B", "11"}, {"C", "11"}, {"D", "9 10 11"},
    {"E", "8 9 10"}, {"F", "7 8 9"}, {"G", "6 7"}, {"H", "6 7 8 9 10 11"},
    {"JS", "6 7 8"}, {"K", "6 7 8"}, {"M", "6 7 8"}, {"N", "6 7 8"},
    {"P", "6 7 8"}, {"R", "6 7 8"}, {"S", "6 7"}, {"T", "6 7"},
}};

constexpr std::array<Row, 17> NormalShaftGrades{{
    {"a", "11"}, {"b", "11"}, {"c", "11"}, {"d", "8 9 10"},
    {"e", "7 8 9"}, {"f", "6 7 8"}, {"g", "5 6"}, {"h", "5 6 7 8 9 11"},
    {"js", "5 6 7"}, {"k", "5 6 7"}, {"m", "5 6 7"}, {"n", "5 6 7"},
    {"p", "5 6 7"}, {"r", "5 6 7"}, {"s", "5 6 7"}, {"t", "5 6 7"},
    {"u", "7"},
}};

// Each row narrows the row of the same letter in NormalHoleGrades: D goes from "9 10 11" to "10".
constexpr std::array<Row, 14> PreferredHoleGrades{{
    {"A", "11"}, {"B", "11"}, {"C", "11"}, {"D", "10"}, {"E", "9"},
    {"F", "8"}, {"G", "7"}, {"H", "7 8 9 11"}, {"JS", "7"}, {"K", "7"},
    {"N", "7"}, {"P", "7"}, {"R", "7"}, {"S", "7"},
}};

constexpr std::array<Row, 14> PreferredShaftGrades{{
    {"a", "11"}, {"b", "11"}, {"c", "11"}, {"d", "9"}, {"e", "8"},
    {"f", "7"}, {"g", "6"}, {"h", "6 7 9 11"}, {"js", "6"}, {"k", "6"},
    {"n", "6"}, {"p", "6"}, {"r", "6"}, {"s", "6"},
}};

// --- Recommended fits --------------------------------------------------------

constexpr std::string_view HoleBasisFields = "H5 H6 H7 H8 H9 H10 H11 H12";
// Each field offered here needs a row in PreferredHoleBasisMating; the other base field lists pair
// with their mating tables likewise.
constexpr std::string_view PreferredHoleBasisFields = "H7 H8 H9 H11";
constexpr std::string_view ShaftBasisFields = "h4 h5 h6 h7 h8 h9 h10 h11 h12";
constexpr std::string_view PreferredShaftBasisFields = "h6 h7 h8 h11";

// Keys are holes and entries are shafts. These rows are independent of the grade tables: H7 lists
// c8, although NormalShaftGrades gives c only grade 11.
constexpr std::array<Row, 8> HoleBasisMating{{
    {"H5", "g4 h4 js4 k4 m4 n4"},
    {"H6", "f6 g5 h5 js5 k5 m5 n5 p5 r5 s5"},
    {"H7", "c8 d8 e8 f7 g6 h6 js6 k6 m6 n6 p6 r6 s6 s7 t6 u7"},
    {"H8", "c8 d8 d9 e8 e9 f8 f9 h7 h8 h9 js7 k7 m7 n7 s7 u8 x8 z8"},
    {"H9", "d9 e8 e9 f8 f9 h8 h9"},
    {"H10", "d10 h9 h10"},
    {"H11", "a11 b11 c11 d11 h11"},
    {"H12", "b12 h12"},
}};

constexpr std::array<Row, 4> PreferredHoleBasisMating{{
    {"H7", "e8 f7 g6 h6 js6 k6 m6 n6 p6 r6 s6"},
    {"H8", "d9 e8 h7 h8"},
    {"H9", "d9"},
    {"H11", "d11 h11"},
}};

// The roles are swapped here: lowercase shaft keys, uppercase hole entries.
constexpr std::array<Row, 9> ShaftBasisMating{{
    {"h4", "G5 H5 JS5 K5 M5 N5"},
    {"h5", "F7 G6 H7 JS6 K6 M6 N6 P6"},
    {"h6", "D8 E8 F7 F8 G7 H7 JS7 K7 M7 N7 P7 R7 S7 T7"},
    {"h7", "D8 E8 F8 H8 JS8 K8 M8 N8 U8"},
    {"h8", "D8 D9 E8 E9 F8 F9 H8 H9"},
    {"h9", "D9 D10 E9 F9 H8 H9 H10"},
    {"h10", "D10 H10"},
    {"h11", "A11 B11 C11 D11 H11"},
    {"h12", "B12 H12"},
}};

constexpr std::array<Row, 4> PreferredShaftBasisMating{{
    {"h6", "F8 H7 K7 N7 P7"},
    {"h7", "H8"},
    {"h8", "E9 H8"},
    {"h11", "H11"},
}};

constexpr std::string_view GeneralClassList = "f m c v";

}  // namespace

// OnlyPreferred counts only when OnlyNormal is set: (0, 1) gives Full, (1, 0) Normal and (1, 1)
// Preferred.
FilterLevel LevelOf(std::uint8_t OnlyNormal, std::uint8_t OnlyPreferred) {
    if (OnlyNormal == 0) return FilterLevel::Full;
    return OnlyPreferred != 0 ? FilterLevel::Preferred : FilterLevel::Normal;
}

std::vector<std::string> DeviationLetters(std::uint8_t Hole, FilterLevel Level) {
    const bool hole = Hole != 0;
    switch (Level) {
        case FilterLevel::Normal:
            return SplitEntries(hole ? NormalHoleLetters : NormalShaftLetters);
        case FilterLevel::Preferred:
            return SplitEntries(hole ? PreferredHoleLetters : PreferredShaftLetters);
        case FilterLevel::Full:
            break;
    }
    // Full leaves the switch and ends here, so the function returns a list for any level value.
    return SplitEntries(hole ? FullHoleLetters : FullShaftLetters);
}

// For a hole, Preferred with "H" gives 7, 8, 9 and 11. Normal with "ZC" gives an empty list, as
// that letter has no row.
std::vector<std::string> Grades(std::uint8_t Hole, FilterLevel Level, const std::string& Letter) {
    const bool hole = Hole != 0;
    switch (Level) {
        case FilterLevel::Normal:
            return hole ? EntriesOfRow(NormalHoleGrades, Letter)
                        : EntriesOfRow(NormalShaftGrades, Letter);
        case FilterLevel::Preferred:
            return hole ? EntriesOfRow(PreferredHoleGrades, Letter)
                        : EntriesOfRow(PreferredShaftGrades, Letter);
        case FilterLevel::Full:
            break;
    }
    // Full ignores the letter and returns all 18 grades, even for an unknown one.
    return SplitEntries(FullGrades);
}

std::vector<std::string> BaseFields(std::uint8_t HoleBasis, std::uint8_t OnlyPreferred) {
    if (HoleBasis != 0) {
        return SplitEntries(OnlyPreferred != 0 ? PreferredHoleBasisFields : HoleBasisFields);
    }
    return SplitEntries(OnlyPreferred != 0 ? PreferredShaftBasisFields : ShaftBasisFields);
}

// BaseField must match the basis in case: with HoleBasis 0 and OnlyPreferred 1, "h8" gives E9 and
// H8, while "H8" finds no row and gives an empty list.
std::vector<std::string> MatingFields(std::uint8_t HoleBasis, std::uint8_t OnlyPreferred,
                                      const std::string& BaseField) {
    if (HoleBasis != 0) {
        return OnlyPreferred != 0 ? EntriesOfRow(PreferredHoleBasisMating, BaseField)
                                  : EntriesOfRow(HoleBasisMating, BaseField);
    }
    return OnlyPreferred != 0 ? EntriesOfRow(PreferredShaftBasisMating, BaseField)
                              : EntriesOfRow(ShaftBasisMating, BaseField);
}

std::vector<std::string> GeneralClasses() { return SplitEntries(GeneralClassList); }
