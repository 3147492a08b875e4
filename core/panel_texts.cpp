#include "core/panel_texts.h"

#include "engine/calc_state.h"
#include "core/number_format.h"

namespace {

constexpr int NominalDigits = 6;
constexpr int DeviationDigits = 5;
constexpr int ToleranceDigits = 5;
constexpr int LimitDigits = 8;
constexpr int FitDigits = 4;
constexpr int FitExponentDigits = 4;

std::string Formatted(double value, int digits, std::string_view separator, int exponentDigits = 0) {
    return FormatGeneral(value, digits, exponentDigits, separator);
}

// Only deviations carry a "+"; the format itself never writes one.
std::string DeviationText(double value, std::string_view separator) {
    std::string text = Formatted(value, DeviationDigits, separator);
    return value > 0 ? "+" + text : text;
}

// The caption carries the sense (clearance or interference); the value is
// always the magnitude.
FitPart FitPartOf(double value, const char* clearance, const char* interference,
                  std::string_view separator) {
    return {value >= 0 ? clearance : interference,
            Formatted(value >= 0 ? value : -value, FitDigits, separator, FitExponentDigits)};
}

}  // namespace

SideValues HoleValues() {
    return {State.NominalSize, State.HoleUpper, State.HoleLower, State.HoleTolerance, State.HoleMax,
            State.HoleMin};
}

SideValues ShaftValues() {
    return {State.NominalSize, State.ShaftUpper, State.ShaftLower, State.ShaftTolerance, State.ShaftMax,
            State.ShaftMin};
}

std::string NominalText(double Nominal, std::string_view Separator) {
    return Formatted(Nominal, NominalDigits, Separator);
}

SideTexts SideTextsOf(const SideValues& Values, std::string_view Separator) {
    return {NominalText(Values.Nominal, Separator),
            DeviationText(Values.Upper, Separator),
            DeviationText(Values.Lower, Separator),
            Formatted(Values.Tolerance, ToleranceDigits, Separator),
            Formatted(Values.Max, LimitDigits, Separator),
            Formatted(Values.Min, LimitDigits, Separator)};
}

FitValues ComputeFitValues() {
    const FitValues fit = FitValuesOf(HoleValues(), ShaftValues());
    State.FitMax = fit.Max;
    State.FitMin = fit.Min;
    return fit;
}

FitValues FitValuesOf(const SideValues& Hole, const SideValues& Shaft) {
    return {Hole.Upper - Shaft.Lower, Hole.Lower - Shaft.Upper};
}

FitTexts FitTextsOf(const FitValues& Values, std::string_view Separator) {
    return {FitPartOf(Values.Max, "Lmax=", "Wmin=", Separator),
            FitPartOf(Values.Min, "Lmin=", "Wmax=", Separator)};
}
