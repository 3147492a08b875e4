/*
 * Turns the interferences of a fit into joint pressures, holding and pressing forces, stresses and
 * safeties. PressFiguresOf drives the chain: each clearance is negated and smoothed, the result
 * becomes a pressure, and the pressure gives forces and stresses. The smallest interference
 * decides what the joint holds, the largest what it takes to assemble and how hard the parts are
 * stressed. The functions keep no state and check no geometry, so callers must pass a hub wider
 * than the size and a shaft bore smaller than it.
 */
#include "core/press_fit.h"

#include <cmath>
#include <numbers>

// The result may be zero or negative, which JointPressure turns into no pressure. With both Rz at
// 5 µm the loss is 0.4·10/1000 = 0.004 mm, so 0.020 mm leaves 0.016 mm.
double EffectiveInterference(double Interference, const PressJoint& Joint) {
    // Rz in µm: 0,4·Rz of each surface is pressed flat.
    return Interference - 0.4 * (Joint.RzBore + Joint.RzShaft) / 1000.0;
}

namespace {

// (a² + b²)/(a² − b²) for a > b ≥ 0, as (1 + q²)/(1 − q²) with q = b/a, so
// that a hub of any size (D² beyond a double) still gives its figure.
double WallFactor(double outer, double inner) {
    // A solid shaft has q = 0 and factor 1; D = 80 over d = 40 gives 1.25/0.75 = 1.667. Equal
    // diameters would divide by zero.
    const double q = inner / outer;
    return (1.0 + q * q) / (1.0 - q * q);
}

}  // namespace

double JointPressure(double EffectiveInterference, double Nominal, const PressJoint& Joint, const Material& Hub,
                     const Material& Shaft) {
    // Written as a negated comparison so that a NaN also gives 0.
    if (!(EffectiveInterference > 0.0)) return 0.0;
    // BuildPressRequest refuses a material without E or Nu, so these fallbacks are reached only by
    // callers that build the materials another way.
    const double hub = (WallFactor(Joint.HubDiameter, Nominal) + Hub.Nu.value_or(0.0)) / Hub.E.value_or(1.0);
    const double shaft = (WallFactor(Nominal, Joint.ShaftBore) - Shaft.Nu.value_or(0.0)) / Shaft.E.value_or(1.0);
    return EffectiveInterference / (Nominal * (hub + shaft));
}

double HubStress(double Pressure, double Nominal, const PressJoint& Joint) {
    const double tangential = Pressure * WallFactor(Joint.HubDiameter, Nominal);
    const double radial = -Pressure;
    // For p = 60, D = 80 and d = 40 the tangential stress is 100 and the radial −60, giving
    // √(10000 + 3600 + 6000) = 140 MPa.
    return std::sqrt(tangential * tangential + radial * radial - tangential * radial);
}

double ShaftStress(double Pressure, double Nominal, const PressJoint& Joint) {
    // Solid: σ_t = σ_r = −p everywhere, von Mises p. Hollow: at the bore
    // σ_r = 0 and σ_t = −2·p·d²/(d² − d_i²).
    if (Joint.ShaftBore <= 0.0) return Pressure;
    const double q = Joint.ShaftBore / Nominal;
    return 2.0 * Pressure / (1.0 - q * q);
}

// At the bore this agrees with HubStress: p = 60, D = 80, d = 40 give a share of 20, hence 100 and
// −60. At the outer surface b/r is 1 and the radial stress vanishes.
HubStresses HubStressesAt(double Pressure, double Nominal, double HubDiameter, double Radius) {
    const double q = Nominal / HubDiameter;       // a/b
    const double share = Pressure * q * q / (1.0 - q * q);  // p·a²/(b² − a²)
    const double outer = HubDiameter / 2.0 / Radius;       // b/r
    return {share * (1.0 + outer * outer), share * (1.0 - outer * outer)};
}

namespace {

std::optional<double> Safety(const std::optional<double>& re, double stress) {
    // No stress means no ratio, so an unloaded part carries no safety and raises no yield warning.
    if (!re || !(stress > 0.0)) return std::nullopt;
    return *re / stress;
}

}  // namespace

PressFigures PressFiguresOf(const FitAtWork& Fit, double Nominal, const PressJoint& Joint,
                            const WorkConditions& Conditions) {
    const Material& hub = Conditions.Hole;
    const Material& shaft = Conditions.Shaft;
    PressFigures figures;
    // The smallest interference is the negative of the largest clearance.
    figures.InterferenceMin = EffectiveInterference(-Fit.ClearanceMax, Joint);
    figures.InterferenceMax = EffectiveInterference(-Fit.ClearanceMin, Joint);
    figures.PressureMin = JointPressure(figures.InterferenceMin, Nominal, Joint, hub, shaft);
    figures.PressureMax = JointPressure(figures.InterferenceMax, Nominal, Joint, hub, shaft);
    const double area = std::numbers::pi * Nominal * Joint.Length;
    figures.AxialForceMin = area * figures.PressureMin * Joint.Friction;
    // N·mm to N·m: 10000 N on a 40 mm shaft gives 200 N·m.
    figures.TorqueMin = figures.AxialForceMin * Nominal / 2.0 / 1000.0;
    figures.PressInForceMax = area * figures.PressureMax * Joint.PressFriction.value_or(Joint.Friction);
    figures.HubStressMax = HubStress(figures.PressureMax, Nominal, Joint);
    figures.ShaftStressMax = ShaftStress(figures.PressureMax, Nominal, Joint);
    figures.HubSafety = Safety(hub.Re, figures.HubStressMax);
    figures.ShaftSafety = Safety(shaft.Re, figures.ShaftStressMax);
    // The largest interference is tested first, so a joint that holds nothing at all gets one
    // warning, not both.
    if (!(figures.InterferenceMax > 0.0)) {
        figures.Warnings.emplace_back(NothingHeldAtAll);
    } else if (!(figures.InterferenceMin > 0.0)) {
        figures.Warnings.emplace_back(NothingHeldAtMinimum);
    }
    if (figures.HubSafety && *figures.HubSafety < 1.0) figures.Warnings.emplace_back(HubYields);
    if (figures.ShaftSafety && *figures.ShaftSafety < 1.0) figures.Warnings.emplace_back(ShaftYields);
    return figures;
}
