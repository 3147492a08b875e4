#pragma once
// A fit where the parts work: the hole and the shaft each of its material and
// at its own temperature. ISO 1 fixes the reference temperature of every size
// at 20 °C; a part at temperature T has grown by the linear expansion
// L·(1 + α·(T − 20)) (any physics handbook, e.g. Dubbel, "Wärmedehnung"). The
// clearances at temperature follow from those sizes as at 20 °C. The assembly
// temperatures are the same law solved for the bore (or the shaft) that takes
// the largest interference with an assembly clearance to spare.
#include <optional>
#include <string>
#include <vector>

#include "core/materials.h"
#include "core/panel_texts.h"

// The reference temperature of ISO 1, °C.
inline constexpr double ReferenceTemperature = 20.0;
// Absolute zero, °C: no temperature lies below it.
inline constexpr double AbsoluteZero = -273.15;
// Above it a hub's heating harms the bearings or the seals fitted to it.
inline constexpr double HubHeatingLimit = 120.0;
// Below it a shaft cannot be cooled by liquid nitrogen, the coldest common bath.
inline constexpr double LiquidNitrogen = -196.0;

// The materials and temperatures of a fit at work.
struct WorkConditions {
    Material Hole;
    Material Shaft;
    double HoleTemp = ReferenceTemperature;   // °C
    double ShaftTemp = ReferenceTemperature;  // °C
    std::optional<double> AssemblyClearance;  // mm; none: 0,001·d
};

// A fit's limits at 20 °C in millimetres; the clearances from the exact
// deviations (tenths of a micrometre), not from the difference of two sizes.
struct FitSizes {
    double Nominal = 0.0;
    double HoleMax = 0.0, HoleMin = 0.0;
    double ShaftMax = 0.0, ShaftMin = 0.0;
    double ClearanceMin = 0.0;  // hole min − shaft max; negative: interference
    double ClearanceMax = 0.0;  // hole max − shaft min
};
FitSizes FitSizesOf(const SideValues& Hole, const SideValues& Shaft);

// Size at temperature T of a part of expansion coefficient Alpha.
double SizeAtTemperature(double Size, double Alpha, double Temperature);

struct FitAtWork {
    double HoleMax = 0.0, HoleMin = 0.0;    // mm at the hole's temperature
    double ShaftMax = 0.0, ShaftMin = 0.0;  // mm at the shaft's temperature
    double ClearanceMin = 0.0;              // mm; negative: interference
    double ClearanceMax = 0.0;
    // The change of one common temperature of both parts (K) at which the
    // smallest clearance (the largest interference) reaches zero and the fit
    // changes kind; none for equal expansion coefficients, where a common
    // temperature scales the clearance and never changes its sign, and where
    // the temperature would lie below absolute zero.
    std::optional<double> ChangeTemperatureDifference;
};
FitAtWork FitAtTemperature(const FitSizes& Fit, const WorkConditions& Conditions);

// For a fit with interference (smallest clearance below zero at 20 °C).
struct AssemblyTemperatures {
    double Clearance = 0.0;   // mm
    double HubTemp = 0.0;     // °C, the shaft at 20 °C
    double ShaftTemp = 0.0;   // °C, the hub at 20 °C
    std::vector<std::string> Warnings;  // Polish, one sentence each
};
// None for a fit without interference.
std::optional<AssemblyTemperatures> AssemblyTemperaturesOf(const FitSizes& Fit, const WorkConditions& Conditions);

// The warnings' texts.
inline constexpr const char* HubTooHotWarning =
    "Temperatura piasty przekracza 120 °C: łożyska i uszczelnienia mogą ulec uszkodzeniu.";
inline constexpr const char* ShaftTooColdWarning =
    "Temperatura wałka jest niższa niż −196 °C: ciekły azot nie ochłodzi go tak bardzo.";
