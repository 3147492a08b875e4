#pragma once
// The probable fit: parts from a process in control scatter normally about the
// middle of their tolerance zone, and the zone spans ±3σ (σ = T/6, the usual
// assumption of statistical tolerancing: a centred process of capability
// Cp = 1). The clearance is then the difference of two independent normal
// sizes: mean the difference of the zones' middles, standard deviation
// √(σ_hole² + σ_shaft²); its ±3σ range is mean ± √(a² + b²), a and b the half
// tolerances.
#include "core/panel_texts.h"

struct ProbableFit {
    double Mean = 0.0;          // mm
    double Sigma = 0.0;         // mm
    double ClearanceMin = 0.0;  // mean − 3σ, mm
    double ClearanceMax = 0.0;  // mean + 3σ
    double InterferenceProbability = 0.0;  // P(clearance < 0)
    double ClearanceProbability = 0.0;     // P(clearance ≥ 0)
};

// The assumption, as the output states it.
inline constexpr const char* ProbableAssumption = "rozkład normalny, σ = T/6, pole tolerancji ±3σ";

ProbableFit ProbableFitOf(const SideValues& Hole, const SideValues& Shaft);

// The same from the deviations in tenths of a micrometre.
ProbableFit ProbableFitOfTenths(const SideTenths& Hole, const SideTenths& Shaft);
