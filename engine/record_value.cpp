/*
 * Decides what a matched tolerance record yields at a given size: whether it has a value, and the
 * half unit its whole-number deviations lost to rounding. ValueOfRecord first turns away marked
 * records and classes unused at the size, and only then asks HalfTenthsOf, so a record without a
 * value carries no correction. IsProvisional stands apart and needs just grade and range.
 */
#include "engine/record_value.h"

#include <string_view>

#include "engine/standard_tolerances.h"
#include "engine/wybor_zakresu.h"

namespace {

constexpr int FirstGradeUnusedUpToOneMillimetre = 14;
constexpr int LastGradeOfNUpToOneMillimetre = 8;
constexpr int LastProvisionalGrade = 5;
// Range 26 is the first over 500 mm.
constexpr std::uint8_t FirstRangeOver500 = 26;

bool IsUpToOneMillimetre(const ExactDecimal& size) {
    ExactDecimal one;
    one.Digits = "1";
    return Compare(size, one) <= 0;
}

std::string_view LetterText(const char* letter, std::uint8_t length) {
    // Any other length byte gives an empty text, which equals no letter compared below and keeps
    // the view within two characters.
    return length == 1 || length == 2 ? std::string_view(letter, length) : std::string_view();
}

}  // namespace

bool IsClassUsedAt(std::uint8_t Hole, const char* Letter, std::uint8_t LetterLength, std::uint8_t Grade,
                   const ExactDecimal& Size) {
    if (!IsUpToOneMillimetre(Size)) return true;
    const std::string_view letter = LetterText(Letter, LetterLength);
    if (Grade >= FirstGradeUnusedUpToOneMillimetre) return false;
    if (letter == (Hole == 1 ? "A" : "a") || letter == (Hole == 1 ? "B" : "b")) return false;
    if (Hole == 1 && letter == "N" && Grade > LastGradeOfNUpToOneMillimetre) return false;
    return true;
}

std::int32_t HalfTenthsOf(const ToleranceRecord& Record) {
    const std::string_view letter = LetterText(Record.Letter.data(), Record.LetterLength);
    if (letter != (Record.Hole == 1 ? "JS" : "js")) return 0;
    const std::int64_t perUnit = TenthsPerFileUnit(Record.Grade);
    if (perUnit % 2 != 0) return 0;  // half a tenth is no tenth
    const auto it = StandardToleranceTenths(Record.RangeIndex, Record.Grade);
    if (!it || *it % perUnit != 0) return 0;
    // With ITn at 130 tenths and 10 tenths per unit, units is 13 and stored 6; only +6 and -6
    // pass, and the 5 returned makes them 6.5.
    const std::int64_t units = *it / perUnit;
    // Only the file's own rounded-down half of an odd ITn: a record of other
    // values (a test's own file) is taken as it stands.
    const std::int64_t stored = units / 2;
    if (units % 2 == 0 || Record.Upper != stored || Record.Lower != -stored) return 0;
    return static_cast<std::int32_t>(perUnit / 2);
}

RecordValue ValueOfRecord(const ToleranceRecord& Record, const ExactDecimal& Size) {
    RecordValue value;
    value.Found = Record.Upper != NoValue && Record.Lower != NoValue &&
                  IsClassUsedAt(Record.Hole, Record.Letter.data(), Record.LetterLength, Record.Grade, Size);
    if (value.Found) value.HalfTenths = HalfTenthsOf(Record);
    return value;
}

// Both limits are inclusive: grade 5 in range 26 is provisional, grade 6 or range 25 is not.
bool IsProvisional(int Grade, std::uint8_t RangeIndex) {
    return Grade >= 1 && Grade <= LastProvisionalGrade && RangeIndex >= FirstRangeOver500;
}
