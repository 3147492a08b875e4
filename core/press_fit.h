#pragma once
// A press fit by the elastic theory of thick-walled cylinders (Lamé), the
// theory of DIN 7190-1 for elastic joints:
//   effective interference  δ = U − 0,4·(Rz_bore + Rz_shaft)   (DIN 7190-1:2017, smoothing)
//   joint pressure  p = δ / (d·[ (1/E_hub)·((D² + d²)/(D² − d²) + ν_hub)
//                              + (1/E_shaft)·((d² + d_i²)/(d² − d_i²) − ν_shaft) ])
//   holding force  F = π·d·L·p·μ,  torque  M = F·d/2
//   hub at its bore: σ_t = p·(D² + d²)/(D² − d²), σ_r = −p, von Mises
//   √(σ_t² + σ_r² − σ_t·σ_r); shaft: solid p, hollow 2·p·d²/(d² − d_i²) at its bore
// (e.g. Roloff/Matek, Maschinenelemente, ch. 12; Shigley, ch. 3-16). Millimetres,
// MPa, N; torques in N·m.
#include <optional>
#include <string>
#include <vector>

#include "core/fit_at_work.h"

// The joint's geometry and friction.
struct PressJoint {
    double HubDiameter = 0.0;   // D, mm, > d
    double ShaftBore = 0.0;     // d_i, mm, 0 for a solid shaft, < d
    double Length = 0.0;        // L, mm, > 0
    double Friction = 0.12;     // μ for holding
    std::optional<double> PressFriction;  // μ for pressing in; none: Friction
    double RzBore = 0.0;        // µm
    double RzShaft = 0.0;       // µm
};

// The default μ for holding: the middle of the values handbooks give for a
// steel-on-steel press fit (about 0,07 to 0,12 pressed in lengthwise, 0,15 to
// 0,2 shrunk on dry and degreased; e.g. Roloff/Matek, the table of friction
// coefficients of press fits after DIN 7190-1). The README lists them.
inline constexpr double DefaultFriction = 0.12;

// The pressure from an effective interference: 0 for δ ≤ 0.
double JointPressure(double EffectiveInterference, double Nominal, const PressJoint& Joint, const Material& Hub,
                     const Material& Shaft);
// δ from a (geometric) interference in mm and the two Rz in µm.
double EffectiveInterference(double Interference, const PressJoint& Joint);
// The hub's von Mises stress at its bore and the shaft's largest, for pressure p.
double HubStress(double Pressure, double Nominal, const PressJoint& Joint);
double ShaftStress(double Pressure, double Nominal, const PressJoint& Joint);

// The hub's stresses at radius r (d/2 ≤ r ≤ D/2) under pressure p, by Lamé:
// σ_t = p·a²/(b² − a²)·(1 + b²/r²), σ_r = p·a²/(b² − a²)·(1 − b²/r²), a = d/2, b = D/2.
struct HubStresses {
    double Tangential = 0.0;  // MPa
    double Radial = 0.0;
};
HubStresses HubStressesAt(double Pressure, double Nominal, double HubDiameter, double Radius);

struct PressFigures {
    double InterferenceMin = 0.0;   // effective, mm (≤ 0: nothing held)
    double InterferenceMax = 0.0;
    double PressureMin = 0.0;       // MPa
    double PressureMax = 0.0;
    double AxialForceMin = 0.0;     // N, from the smallest interference
    double TorqueMin = 0.0;         // N·m
    double PressInForceMax = 0.0;   // N, at the largest interference, the pressing μ
    double HubStressMax = 0.0;      // MPa, at the largest interference
    double ShaftStressMax = 0.0;
    std::optional<double> HubSafety;    // Re/σ; none without Re or without stress
    std::optional<double> ShaftSafety;
    std::vector<std::string> Warnings;  // Polish sentences
};

// The figures of a fit at work (its interferences at the given temperatures).
PressFigures PressFiguresOf(const FitAtWork& Fit, double Nominal, const PressJoint& Joint,
                            const WorkConditions& Conditions);

// What the output says of the method, and its warnings.
inline constexpr const char* PressMethod = "teoria sprężysta Lamégo dla grubościennych walców, jak w metodzie DIN 7190";
inline constexpr const char* NothingHeldAtMinimum =
    "Przy najmniejszym wcisku połączenie nic nie przenosi (wcisk skuteczny ≤ 0: nacisk 0).";
inline constexpr const char* NothingHeldAtAll =
    "Przy największym wcisku połączenie nic nie przenosi (wcisk skuteczny ≤ 0).";
inline constexpr const char* HubYields =
    "Piasta uplastycznia się (bezpieczeństwo < 1): obliczenia sprężyste przestają obowiązywać.";
inline constexpr const char* ShaftYields =
    "Wałek uplastycznia się (bezpieczeństwo < 1): obliczenia sprężyste przestają obowiązywać.";
