#include "engine/calc_state.h"
#include "engine/proc.h"

namespace {

SideTenths TenthsOf(std::int64_t upper, std::int64_t lower, std::int64_t tolerance, std::int64_t perUnit) {
    return {upper * perUnit, lower * perUnit, tolerance * perUnit};
}

}  // namespace

void ComputeLimits(std::uint8_t Hole, std::uint8_t Grade) {
    SideTenths tenths =
        TenthsOf(State.FoundUpper, State.FoundLower, State.FoundTolerance, TenthsPerFileUnit(Grade));
    // js and JS: the half unit the file cannot hold (engine/record_value.h).
    tenths.Upper += State.FoundHalfTenths;
    tenths.Lower -= State.FoundHalfTenths;
    tenths.Tolerance += 2 * std::int64_t{State.FoundHalfTenths};
    // The millimetres from the same exact figures: n tenths / 10000 is the
    // double that n / 10 file units / 1000 gives.
    constexpr double d = 10000.0;
    if (Hole == 1 || Hole == 0) State.GeneralRanges = 0;
    if (Hole == 1) {
        State.HoleTenths = tenths;
        State.HoleUpper = tenths.Upper / d;
        State.HoleLower = tenths.Lower / d;
        State.HoleTolerance = tenths.Tolerance / d;
        State.HoleMax = State.NominalSize + State.HoleUpper;
        State.HoleMin = State.NominalSize + State.HoleLower;
    } else if (Hole == 0) {
        State.ShaftTenths = tenths;
        State.ShaftUpper = tenths.Upper / d;
        State.ShaftLower = tenths.Lower / d;
        State.ShaftTolerance = tenths.Tolerance / d;
        State.ShaftMax = State.NominalSize + State.ShaftUpper;
        State.ShaftMin = State.NominalSize + State.ShaftLower;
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
    // The same figures exactly; the file's micrometres are ten tenths each.
    State.HoleTenths = TenthsOf(State.FoundUpper, State.FoundLower,
                                std::int64_t{State.FoundUpper} - State.FoundLower, 10);
    State.ShaftTenths = State.HoleTenths;
    State.GeneralRanges = 1;
}
