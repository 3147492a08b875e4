#include "engine/calc_state.h"
#include "engine/proc.h"

namespace {

// Grades 1 to 4 are stored in tenths of a micrometre, the others in micrometres.
double FileUnitsPerMillimetre(std::uint8_t grade) { return grade <= 4 ? 10000.0 : 1000.0; }

}  // namespace

SideLimits LimitsOf(std::uint8_t Grade, std::int32_t Upper, std::int32_t Lower, std::int32_t Tolerance,
                    double Nominal) {
    const double d = FileUnitsPerMillimetre(Grade);
    SideLimits limits;
    limits.Upper = Upper / d;
    limits.Lower = Lower / d;
    limits.Tolerance = Tolerance / d;
    limits.Max = Nominal + limits.Upper;
    limits.Min = Nominal + limits.Lower;
    return limits;
}

void ComputeLimits(std::uint8_t Hole, std::uint8_t Grade) {
    if (Hole != 1 && Hole != 0) return;
    const SideLimits limits =
        LimitsOf(Grade, State.FoundUpper, State.FoundLower, State.FoundTolerance, State.NominalSize);
    if (Hole == 1) {
        State.HoleUpper = limits.Upper;
        State.HoleLower = limits.Lower;
        State.HoleTolerance = limits.Tolerance;
        State.HoleMax = limits.Max;
        State.HoleMin = limits.Min;
    } else {
        State.ShaftUpper = limits.Upper;
        State.ShaftLower = limits.Lower;
        State.ShaftTolerance = limits.Tolerance;
        State.ShaftMax = limits.Max;
        State.ShaftMin = limits.Min;
    }
}

void ComputeGeneralLimits() {
    constexpr double d = 1000.0;  // the general-tolerance file holds micrometres
    State.HoleUpper = State.FoundUpper / d;
    State.HoleLower = State.FoundLower / d;
    // In 64 bits, so that no pair of stored values can wrap.
    State.HoleTolerance = static_cast<double>(std::int64_t{State.FoundUpper} - State.FoundLower) / d;
    State.HoleMax = State.NominalSize + State.HoleUpper;
    State.HoleMin = State.NominalSize + State.HoleLower;
    State.ShaftUpper = State.HoleUpper;
    State.ShaftLower = State.HoleLower;
    State.ShaftTolerance = State.HoleTolerance;
    State.ShaftMax = State.NominalSize + State.ShaftUpper;
    State.ShaftMin = State.NominalSize + State.ShaftLower;
}
