// Press fits by Lamé's thick-walled cylinders: a published worked example, a
// second one with two materials and a hollow shaft against a hand
// calculation, the limit cases, and the figures of an ISO fit at temperature.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "core/class_request.h"
#include "core/computed_result.h"
#include "core/fit_at_work_figures.h"
#include "core/materials.h"
#include "core/press_fit.h"
#include "engine/calc_state.h"
#include "engine/data_files.h"
#include "support/built_data_test.h"

namespace {

Material Elastic(double e, double nu, double re = 0.0) {
    Material material{"custom", "własny", 12e-6, e, nu, std::nullopt, ""};
    if (re > 0.0) material.Re = re;
    return material;
}

// A fit whose smallest and largest interference are given (mm).
FitAtWork Interferences(double smallest, double largest) {
    FitAtWork fit;
    fit.ClearanceMax = -smallest;
    fit.ClearanceMin = -largest;
    return fit;
}

double Rounded(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

// The worked example of one material and a solid shaft, where the pressure
// reduces to p = E·δ·(D² − d²)/(2·d·D²) (MachineCalcs, "Press Fit &
// Interference Fit Calculator", worked example, machinecalcs.com): d 50, D 80,
// δ 0,04 mm, L 40, μ 0,15, E 200 GPa give p 48,75 MPa, F 45,95 kN, M 1149 N·m,
// σ_t 111,3 MPa.
TEST(PressFit, ThePublishedExampleToItsPrintedDigits) {
    PressJoint joint;
    joint.HubDiameter = 80.0;
    joint.Length = 40.0;
    joint.Friction = 0.15;
    WorkConditions conditions;
    conditions.Hole = conditions.Shaft = Elastic(200000.0, 0.3);
    const PressFigures figures = PressFiguresOf(Interferences(0.04, 0.04), 50.0, joint, conditions);
    EXPECT_EQ(Rounded(figures.PressureMin, 2), 48.75);
    EXPECT_EQ(Rounded(figures.AxialForceMin / 1000.0, 2), 45.95);
    EXPECT_EQ(Rounded(figures.TorqueMin, 0), 1149.0);
    // σ_t alone, p·(D² + d²)/(D² − d²):
    EXPECT_EQ(Rounded(figures.PressureMax * (6400.0 + 2500.0) / (6400.0 - 2500.0), 1), 111.3);
    // and the reduced form itself.
    EXPECT_NEAR(figures.PressureMin, 200000.0 * 0.04 * (6400.0 - 2500.0) / (2.0 * 50.0 * 6400.0), 1e-9);
    // ν cancels for one material: any ν gives the same pressure.
    conditions.Hole = conditions.Shaft = Elastic(200000.0, 0.25);
    EXPECT_NEAR(PressFiguresOf(Interferences(0.04, 0.04), 50.0, joint, conditions).PressureMin, 48.75, 1e-9);
    // Without Re no safety; nothing yields, nothing warns.
    EXPECT_FALSE(figures.HubSafety);
    EXPECT_TRUE(figures.Warnings.empty());
}

// The same joint in the worked example of AI Online Calculator's "Press Fit
// Calculator" (aionlinecalculator.com): E 210 GPa, μ 0,12 give p ≈ 51 MPa,
// F ≈ 38,6 kN, M ≈ 965 N·m, σ_t ≈ 117 MPa.
TEST(PressFit, ASecondPublishedExampleToItsPrintedDigits) {
    PressJoint joint;
    joint.HubDiameter = 80.0;
    joint.Length = 40.0;
    joint.Friction = 0.12;
    WorkConditions conditions;
    conditions.Hole = conditions.Shaft = *FindMaterial("steel");
    const PressFigures figures = PressFiguresOf(Interferences(0.04, 0.04), 50.0, joint, conditions);
    EXPECT_EQ(Rounded(figures.PressureMin, 0), 51.0);
    EXPECT_EQ(Rounded(figures.AxialForceMin / 1000.0, 1), 38.6);
    EXPECT_EQ(Rounded(figures.TorqueMin, 0), 965.0);
    EXPECT_EQ(Rounded(figures.PressureMax * (6400.0 + 2500.0) / (6400.0 - 2500.0), 0), 117.0);
}

// Two materials, a hollow shaft. By hand: d 40, D 70, d_i 20, L 30, μ 0,12,
// δ 0,03; aluminium hub E 70000, ν 0,3, Re 260; steel shaft E 210000, ν 0,3, Re 235.
//   hub:   ((4900 + 1600)/(4900 − 1600) + 0,3)/70000 = (1,969697 + 0,3)/70000 = 3,242424e-5
//   shaft: ((1600 + 400)/(1600 − 400) − 0,3)/210000 = (1,666667 − 0,3)/210000 = 6,507937e-6
//   p = 0,03/(40·3,893218e-5) = 19,2643 MPa
//   F = π·40·30·19,2643·0,12 = 8714,95 N; M = 8714,95·20/1000 = 174,299 N·m
//   hub: σ_t = 19,2643·1,969697 = 37,9448, σ_r = −19,2643,
//        σ_v = √(37,9448² + 19,2643² + 37,9448·19,2643) = 50,4172 MPa, Re/σ_v = 5,157
//   shaft at its bore: 2·19,2643·1600/1200 = 51,3714 MPa, 235/51,3714 = 4,575
TEST(PressFit, TwoMaterialsAndAHollowShaftAgainstAHandCalculation) {
    PressJoint joint;
    joint.HubDiameter = 70.0;
    joint.ShaftBore = 20.0;
    joint.Length = 30.0;
    joint.Friction = 0.12;
    joint.PressFriction = 0.08;
    WorkConditions conditions;
    conditions.Hole = Elastic(70000.0, 0.3, 260.0);
    conditions.Shaft = Elastic(210000.0, 0.3, 235.0);
    const PressFigures figures = PressFiguresOf(Interferences(0.03, 0.03), 40.0, joint, conditions);
    EXPECT_NEAR(figures.PressureMin, 19.2643, 0.0001);
    EXPECT_NEAR(figures.AxialForceMin, 8714.95, 0.01);
    EXPECT_NEAR(figures.TorqueMin, 174.299, 0.001);
    EXPECT_NEAR(figures.PressInForceMax, 8714.95 * 0.08 / 0.12, 0.01);
    EXPECT_NEAR(figures.HubStressMax, 50.4172, 0.0001);
    EXPECT_NEAR(figures.ShaftStressMax, 51.3714, 0.0001);
    ASSERT_TRUE(figures.HubSafety && figures.ShaftSafety);
    EXPECT_NEAR(*figures.HubSafety, 5.157, 0.001);
    EXPECT_NEAR(*figures.ShaftSafety, 4.575, 0.001);
}

TEST(PressFit, LimitCases) {
    const Material steel = *FindMaterial("steel");
    WorkConditions conditions;
    conditions.Hole = conditions.Shaft = steel;
    PressJoint joint;
    joint.Length = 40.0;
    // A very large hub tends to the unbounded one: δ/(d·[(1 + ν)/E + (1 − ν)/E]) = δ·E/(2·d).
    joint.HubDiameter = 50.0 * 1e4;
    EXPECT_NEAR(JointPressure(0.04, 50.0, joint, steel, steel), 0.04 * 210000.0 / 100.0, 1e-4);
    // A hub whose D² lies beyond a double still has the unbounded hub's pressure.
    joint.HubDiameter = 1e300;
    EXPECT_NEAR(JointPressure(0.04, 50.0, joint, steel, steel), 0.04 * 210000.0 / 100.0, 1e-9);
    EXPECT_NEAR(HubStress(84.0, 50.0, joint), std::sqrt(84.0 * 84.0 * 3.0), 1e-9);  // σ_t = p, σ_r = −p
    joint.HubDiameter = 80.0;
    // d_i = 0 is the solid shaft: the hollow formula's bore term is 1.
    const double solid = JointPressure(0.04, 50.0, joint, steel, steel);
    joint.ShaftBore = 1e-9;
    EXPECT_NEAR(JointPressure(0.04, 50.0, joint, steel, steel), solid, 1e-9);
    EXPECT_NEAR(ShaftStress(solid, 50.0, joint), 2.0 * solid, 1e-6);  // a pin hole doubles the stress
    joint.ShaftBore = 0.0;
    EXPECT_EQ(ShaftStress(solid, 50.0, joint), solid);
    // A thinner wall of the shaft gives it way: less pressure.
    joint.ShaftBore = 30.0;
    EXPECT_LT(JointPressure(0.04, 50.0, joint, steel, steel), solid);
    joint.ShaftBore = 0.0;
    // δ ≤ 0 carries nothing.
    EXPECT_EQ(JointPressure(0.0, 50.0, joint, steel, steel), 0.0);
    EXPECT_EQ(JointPressure(-0.01, 50.0, joint, steel, steel), 0.0);
    // Rz: 0,4·(6,3 + 4) µm = 4,12 µm less interference.
    joint.RzBore = 6.3;
    joint.RzShaft = 4.0;
    EXPECT_NEAR(EffectiveInterference(0.04, joint), 0.04 - 0.00412, 1e-12);

    // A transition fit: clearance at the smallest interference, pressure 0 there, said plainly.
    joint.RzBore = joint.RzShaft = 0.0;
    const PressFigures transition = PressFiguresOf(Interferences(-0.01, 0.02), 50.0, joint, conditions);
    EXPECT_EQ(transition.PressureMin, 0.0);
    EXPECT_EQ(transition.AxialForceMin, 0.0);
    EXPECT_EQ(transition.TorqueMin, 0.0);
    EXPECT_GT(transition.PressureMax, 0.0);
    ASSERT_EQ(transition.Warnings.size(), 1u);
    EXPECT_EQ(transition.Warnings[0], NothingHeldAtMinimum);
    // Rz that smooths away all of the interference.
    joint.RzBore = joint.RzShaft = 100.0;
    const PressFigures smoothed = PressFiguresOf(Interferences(0.02, 0.05), 50.0, joint, conditions);
    EXPECT_EQ(smoothed.PressureMax, 0.0);
    ASSERT_FALSE(smoothed.Warnings.empty());
    EXPECT_EQ(smoothed.Warnings[0], NothingHeldAtAll);
    EXPECT_FALSE(smoothed.HubSafety);  // no stress, no safety
}

TEST(PressFit, TheHubsStressesAcrossItsWall) {
    // At the bore σ_t = p·(D² + d²)/(D² − d²) and σ_r = −p; at the outside σ_r = 0
    // and σ_t = 2·p·d²/(D² − d²); σ_t falls all the way.
    const HubStresses bore = HubStressesAt(48.75, 50.0, 80.0, 25.0);
    EXPECT_NEAR(bore.Tangential, 48.75 * 8900.0 / 3900.0, 1e-9);
    EXPECT_NEAR(bore.Radial, -48.75, 1e-9);
    const HubStresses outside = HubStressesAt(48.75, 50.0, 80.0, 40.0);
    EXPECT_NEAR(outside.Radial, 0.0, 1e-12);
    EXPECT_NEAR(outside.Tangential, 2.0 * 48.75 * 2500.0 / 3900.0, 1e-9);
    EXPECT_LT(HubStressesAt(48.75, 50.0, 80.0, 32.0).Tangential, bore.Tangential);
    EXPECT_GT(HubStressesAt(48.75, 50.0, 80.0, 32.0).Tangential, outside.Tangential);
}

TEST(PressFit, AYieldingHubIsWarnedOf) {
    WorkConditions conditions;
    conditions.Hole = *FindMaterial("aluminium");
    conditions.Shaft = *FindMaterial("steel");
    PressJoint joint;
    joint.HubDiameter = 100.0;
    joint.Length = 20.0;
    // 0,3 mm at Ø50: p about 191 MPa, the hub at its bore about 445 MPa.
    const PressFigures figures = PressFiguresOf(Interferences(0.05, 0.3), 50.0, joint, conditions);
    ASSERT_TRUE(figures.HubSafety);
    EXPECT_LT(*figures.HubSafety, 1.0);
    EXPECT_NEAR(*figures.HubSafety, 260.0 / figures.HubStressMax, 1e-12);
    ASSERT_EQ(figures.Warnings.size(), 1u);
    EXPECT_EQ(figures.Warnings[0], HubYields);
}


// 50 H7/s6 in a Ø80 steel hub, 40 long: Wmin 0,018, Wmax 0,059; and the
// same joint with the hub at 80 °C, where 50·12e-6·60 = 0,036 mm is lost.
TEST_F(BuiltData, AnIsoFitAtTemperature) {
    const ComputedResult result = ComputeResult(*ClassRequest("50", "H7/s6"));
    PressJoint joint;
    joint.HubDiameter = 80.0;
    joint.Length = 40.0;
    WorkRequest work;
    work.Conditions.Hole = work.Conditions.Shaft = *FindMaterial("steel");
    const WorkFigures cold = WorkFiguresOf(result, work, joint);
    ASSERT_TRUE(cold.Press);
    const double perMm = 210000.0 * (6400.0 - 2500.0) / (2.0 * 50.0 * 6400.0);  // the reduced form
    EXPECT_NEAR(cold.Press->InterferenceMin, 0.018, 1e-12);
    EXPECT_NEAR(cold.Press->PressureMin, perMm * 0.018, 1e-9);
    EXPECT_NEAR(cold.Press->PressureMax, perMm * 0.059, 1e-9);
    EXPECT_NEAR(cold.Press->TorqueMin, std::numbers::pi * 50.0 * 40.0 * perMm * 0.018 * 0.12 * 25.0 / 1000.0, 1e-9);
    work.Conditions.HoleTemp = 80.0;
    const WorkFigures hot = WorkFiguresOf(result, work, joint);
    EXPECT_NEAR(hot.Press->InterferenceMin, 0.018 - 50.025 * 12e-6 * 60.0, 1e-9);
    EXPECT_EQ(hot.Press->PressureMin, 0.0);  // the hot hub lets go at Wmin
    EXPECT_GT(hot.Press->PressureMax, 0.0);
}

}  // namespace
