/*
 * Turns a fit's limits at 20 °C into sizes and clearances at working temperature, and solves the
 * same expansion law backwards for the assembly temperatures. FitSizesOf comes first, as the two
 * larger calculations both take its result. Clearances travel beside the sizes, so they keep the
 * precision of the deviations they came from.
 */
#include "core/fit_at_work.h"

#include <cmath>

FitSizes FitSizesOf(const SideValues& Hole, const SideValues& Shaft) {
    // The sizes within a unit of the last place of the exact sums: their
    // growth at temperature is what counts, the clearances come exactly below.
    FitSizes fit;
    fit.Nominal = ToDouble(Hole.Nominal);
    // A deviation of 250 tenths on a nominal of 50 gives 50.025.
    const auto size = [&](std::int64_t tenths) { return fit.Nominal + static_cast<double>(tenths) / 10000.0; };
    fit.HoleMax = size(Hole.Tenths.Upper);
    fit.HoleMin = size(Hole.Tenths.Lower);
    fit.ShaftMax = size(Shaft.Tenths.Upper);
    fit.ShaftMin = size(Shaft.Tenths.Lower);
    // Subtracted before the division: hole lower 0 and shaft upper -90 give 90 tenths, 0.009 mm.
    fit.ClearanceMin = static_cast<double>(Hole.Tenths.Lower - Shaft.Tenths.Upper) / 10000.0;
    fit.ClearanceMax = static_cast<double>(Hole.Tenths.Upper - Shaft.Tenths.Lower) / 10000.0;
    return fit;
}

double SizeAtTemperature(double Size, double Alpha, double Temperature) {
    return Size * (1.0 + Alpha * (Temperature - ReferenceTemperature));
}

namespace {

// The growth L·α·(T − 20) alone: added to the exact clearance at 20 °C it
// keeps the micrometres that the difference of two sizes near 50 mm would lose.
double Growth(double size, double alpha, double temperature) {
    return size * alpha * (temperature - ReferenceTemperature);
}

}  // namespace

FitAtWork FitAtTemperature(const FitSizes& Fit, const WorkConditions& Conditions) {
    const double holeAlpha = Conditions.Hole.Alpha, shaftAlpha = Conditions.Shaft.Alpha;
    FitAtWork work;
    work.HoleMax = SizeAtTemperature(Fit.HoleMax, holeAlpha, Conditions.HoleTemp);
    work.HoleMin = SizeAtTemperature(Fit.HoleMin, holeAlpha, Conditions.HoleTemp);
    work.ShaftMax = SizeAtTemperature(Fit.ShaftMax, shaftAlpha, Conditions.ShaftTemp);
    work.ShaftMin = SizeAtTemperature(Fit.ShaftMin, shaftAlpha, Conditions.ShaftTemp);
    work.ClearanceMin = Fit.ClearanceMin + Growth(Fit.HoleMin, holeAlpha, Conditions.HoleTemp) -
                        Growth(Fit.ShaftMax, shaftAlpha, Conditions.ShaftTemp);
    work.ClearanceMax = Fit.ClearanceMax + Growth(Fit.HoleMax, holeAlpha, Conditions.HoleTemp) -
                        Growth(Fit.ShaftMin, shaftAlpha, Conditions.ShaftTemp);
    // Both at 20 + ΔT: Cmin(ΔT) = Cmin + ΔT·(α_hole·Hmin − α_shaft·Smax).
    if (holeAlpha != shaftAlpha) {
        const double slope = holeAlpha * Fit.HoleMin - shaftAlpha * Fit.ShaftMax;
        // The zero of that line: Cmin -0.046 and a slope of 0.000575 give 80 K.
        const double difference = -Fit.ClearanceMin / slope;
        // Unequal coefficients can still give a zero slope; the quotient is then infinite or NaN
        // and no temperature is reported.
        if (std::isfinite(difference) && ReferenceTemperature + difference >= AbsoluteZero) {
            // A zero clearance can give -0.0, stored here as plain 0.0.
            work.ChangeTemperatureDifference = difference == 0.0 ? 0.0 : difference;
        }
    }
    return work;
}

std::optional<AssemblyTemperatures> AssemblyTemperaturesOf(const FitSizes& Fit, const WorkConditions& Conditions) {
    // The negated test also turns away a NaN clearance.
    if (!(Fit.ClearanceMin < 0.0)) return std::nullopt;
    const double largestInterference = -Fit.ClearanceMin;
    AssemblyTemperatures assembly;
    assembly.Clearance = Conditions.AssemblyClearance.value_or(0.001 * Fit.Nominal);
    const double opening = largestInterference + assembly.Clearance;
    // Interference 0.042 and clearance 0.05 need an opening of 0.092; with α = 11.5e-6 and nominal
    // 50 that is 160 K, so the hub goes to 180 °C or else the shaft to -140 °C.
    assembly.HubTemp = ReferenceTemperature + opening / (Conditions.Hole.Alpha * Fit.Nominal);
    assembly.ShaftTemp = ReferenceTemperature - opening / (Conditions.Shaft.Alpha * Fit.Nominal);
    // Passing a limit only adds a warning; the temperature is still returned.
    if (assembly.HubTemp > HubHeatingLimit) assembly.Warnings.emplace_back(HubTooHotWarning);
    if (assembly.ShaftTemp < LiquidNitrogen) assembly.Warnings.emplace_back(ShaftTooColdWarning);
    return assembly;
}
