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
FitPart FitPartOf(std::int64_t tenths, const char* clearance, const char* interference,
                  std::string_view separator) {
    ExactDecimal magnitude = DecimalFromTenths(tenths);
    magnitude.Negative = false;
    return {tenths >= 0 ? clearance : interference, Formatted(magnitude, FitDigits, separator, FitExponentDigits)};
}

// Exactly, as the lookups place a size.
std::optional<std::uint8_t> RangeOf(const ExactDecimal& size, SizeRanges ranges) {
    if (ranges == SizeRanges::General) return GeneralSizeRange(size);
    const std::uint8_t range = SizeRange(size);
    if (range == 0) return std::nullopt;
    return range;
}

ExactDecimal NumberOf(const std::string& pointText) {
    ExactDecimal value;
    DecimalFromNumberText(pointText, value);
    return value;
}

}  // namespace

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
    int digits = NominalDigits;
    while (digits < allDigits && RangeOf(NumberOf(Formatted(Nominal, digits, ".")), Ranges) != used) ++digits;
    return Formatted(Nominal, digits, Separator);
}

std::string NominalText(const SideValues& Values, std::string_view Separator) {
    return NominalText(Values.Nominal, Values.LookupSize, Values.Ranges, Separator);
}

std::string FigureText(const SideValues& Values, SideFigure Figure, std::string_view Separator) {
    const FigureSpec& row = FigureRow(Figure);
    switch (row.Format) {
        case FigureFormat::Nominal: return NominalText(Values, Separator);
        case FigureFormat::Deviation: return DeviationText((Values.*row.Value)(), row.Digits, Separator);
        case FigureFormat::Plain: break;
    }
    return Formatted((Values.*row.Value)(), row.Digits, Separator);
}

SideTexts SideTextsOf(const SideValues& Values, std::string_view Separator) {
    SideTexts texts;
    for (const FigureSpec& row : kFigureTable) texts.*row.Text = FigureText(Values, row.Figure, Separator);
    return texts;
}

FitValues FitOf(const SideTenths& Hole, const SideTenths& Shaft) {
    return {Hole.Upper - Shaft.Lower, Hole.Lower - Shaft.Upper};
}

FitTexts FitTextsOf(const FitValues& Values, std::string_view Separator) {
    return {FitPartOf(Values.Max, "Lmax=", "Wmin=", Separator),
            FitPartOf(Values.Min, "Lmin=", "Wmax=", Separator)};
}
