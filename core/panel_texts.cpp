/*
 * Turns a column's exact figures and a fit's two values into the panel's texts. SideTextsOf walks
 * the figure table and RowText writes each row by its format; the nominal size goes through
 * NominalText, which may add digits. For a fit, FitTextsOf pairs each value's magnitude with a
 * caption chosen by its sign. Rounding is left to FormatGeneral.
 */
#include "core/panel_texts.h"

#include <optional>

#include "core/number_format.h"
#include "core/panel_columns.h"
#include "engine/wybor_zakresu.h"

namespace {

constexpr int NominalDigits = FigureRow(SideFigure::Nominal).Digits;
constexpr int FitDigits = 4;
constexpr int FitExponentDigits = 4;

std::string Formatted(const ExactDecimal& value, int digits, std::string_view separator, int exponentDigits = 0) {
    return FormatGeneral(value, digits, exponentDigits, separator);
}

// Only deviations carry a "+"; the format itself never writes one.
std::string DeviationText(const ExactDecimal& value, int digits, std::string_view separator) {
    std::string text = Formatted(value, digits, separator);
    const bool positive = !value.Negative && !value.IsZero();
    return positive ? "+" + text : text;
}

// The caption carries the sense (clearance or interference); the value is
// always the magnitude.
FitPart FitPartOf(std::int64_t tenths, const char* caption, std::string_view separator) {
    ExactDecimal magnitude = DecimalFromTenths(tenths);
    magnitude.Negative = false;
    return {caption, Formatted(magnitude, FitDigits, separator, FitExponentDigits)};
}

// Exactly, as the lookups place a size.
std::optional<std::uint8_t> RangeOf(const ExactDecimal& size, SizeRanges ranges) {
    // A 0 from SizeRange becomes nullopt, so two sizes without a range compare equal in
    // NominalText.
    if (ranges == SizeRanges::General) return GeneralSizeRange(size);
    const std::uint8_t range = SizeRange(size);
    if (range == 0) return std::nullopt;
    return range;
}

// Reads back what Formatted wrote, which is why NominalText formats its trial texts with a point
// whatever Separator is.
ExactDecimal NumberOf(const std::string& pointText) {
    ExactDecimal value;
    DecimalFromNumberText(pointText, value);
    return value;
}

}  // namespace

// The text wins only if it converts to exactly Size; it then keeps digits that a double cannot
// hold.
ExactDecimal NominalOf(const std::string& NumberText, double Size) {
    ExactDecimal typed;
    if (DecimalFromNumberText(NumberText, typed) && ToDouble(typed) == Size) return typed;
    return DecimalFromDouble(Size);
}

std::string NominalText(const ExactDecimal& Nominal, double LookupSize, SizeRanges Ranges,
                        std::string_view Separator) {
    // With all its digits the size shown is the size used, so the search ends.
    const std::optional<std::uint8_t> used = RangeOf(ExactSizeOf(DecimalText(Nominal), LookupSize), Ranges);
    const int allDigits = static_cast<int>(Nominal.Digits.size());
    // If 50 bounds a range, 50.00000001 (ten digits) comes out as "50" with 6 to 9 digits, and
    // only the tenth shows it over the bound.
    int digits = NominalDigits;
    while (digits < allDigits && RangeOf(NumberOf(Formatted(Nominal, digits, ".")), Ranges) != used) ++digits;
    return Formatted(Nominal, digits, Separator);
}

std::string NominalText(const SideValues& Values, std::string_view Separator) {
    return NominalText(Values.Nominal, Values.LookupSize, Values.Ranges, Separator);
}

namespace {

std::string RowText(const FigureSpec& row, const SideValues& values, std::string_view separator) {
    switch (row.Format) {
        // Has to return here: this row's Value is a null member pointer, which the calls below
        // would go through.
        case FigureFormat::Nominal: return NominalText(values, separator);
        case FigureFormat::Deviation: return DeviationText((values.*row.Value)(), row.Digits, separator);
        case FigureFormat::Plain: break;
    }
    return Formatted((values.*row.Value)(), row.Digits, separator);
}

}  // namespace

SideTexts SideTextsOf(const SideValues& Values, std::string_view Separator) {
    SideTexts texts;
    for (const FigureSpec& row : kFigureTable) texts.*row.Text = RowText(row, Values, Separator);
    return texts;
}

std::string FigureTextOf(const SideValues& Values, SideFigure Figure, std::string_view Separator) {
    return RowText(FigureRow(Figure), Values, Separator);
}

FitValues FitOf(const SideTenths& Hole, const SideTenths& Shaft) {
    return {Hole.Upper - Shaft.Lower, Hole.Lower - Shaft.Upper};
}

// A negative clearance is an interference, so the larger value carries the smaller one. Hole 0 to
// 210 and shaft 220 to 350 give Max = 210 - 220 = -10, "Wmin=", and Min = 0 - 350 = -350, "Wmax=".
FitCaptions FitCaptionsOf(const FitValues& Values) {
    return {Values.Max >= 0 ? "Lmax=" : "Wmin=", Values.Min >= 0 ? "Lmin=" : "Wmax="};
}

FitTexts FitTextsOf(const FitValues& Values, std::string_view Separator) {
    const FitCaptions captions = FitCaptionsOf(Values);
    return {FitPartOf(Values.Max, captions.First, Separator), FitPartOf(Values.Min, captions.Second, Separator)};
}
