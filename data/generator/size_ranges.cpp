/*
 * Builds the three range lists at compile time from their upper bounds, so neighbouring ranges
 * meet without gap or overlap. MainStepOfRange links the fine tolerance ranges to the coarser main
 * steps by containment, while FindStep matches given bounds exactly.
 */
#include "size_ranges.h"

#include <stdexcept>

namespace datagen {
namespace {

constexpr Tenths Mm(Tenths millimetres) { return millimetres * 10; }

// The upper bounds are in millimetres, but first is already in tenths. With first 5, the upper
// bounds 3 and 6 give {5, 30} and {30, 60}.
template <std::size_t N>
constexpr std::array<SizeStep, N> StepsFromUpperBounds(Tenths first, const std::array<Tenths, N>& upper) {
    std::array<SizeStep, N> steps{};
    Tenths over = first;
    for (std::size_t i = 0; i < N; ++i) {
        steps[i] = {over, Mm(upper[i])};
        over = Mm(upper[i]);
    }
    return steps;
}

constexpr std::array<Tenths, ToleranceRangeCount> RangeUpperBounds = {
    3,   6,   10,  14,  18,  24,  30,   40,   50,   65,   80,   100,  120,  140,
    160, 180, 200, 225, 250, 280, 315,  355,  400,  450,  500,  560,  630,  710,
    800, 900, 1000, 1120, 1250, 1400, 1600, 1800, 2000, 2240, 2500, 2800, 3150};

// Each bound here must also be a bound of the tolerance ranges; otherwise a range would straddle
// two steps and MainStepOfRange would throw.
constexpr std::array<Tenths, MainStepCount> MainStepUpperBounds = {
    3, 6, 10, 18, 30, 50, 80, 120, 180, 250, 315, 400, 500, 630, 800, 1000, 1250, 1600, 2000, 2500, 3150};

constexpr std::array<Tenths, GeneralRangeCount> GeneralUpperBounds = {3, 6, 30, 120, 400, 1000, 2000, 4000};

}  // namespace

const std::array<SizeStep, ToleranceRangeCount>& ToleranceRanges() {
    static constexpr auto ranges = StepsFromUpperBounds(0, RangeUpperBounds);
    return ranges;
}

const std::array<SizeStep, MainStepCount>& MainSteps() {
    static constexpr auto steps = StepsFromUpperBounds(0, MainStepUpperBounds);
    return steps;
}

const std::array<SizeStep, GeneralRangeCount>& GeneralRanges() {
    // The first range starts at 0.5 mm (included, which only the lookup cares about).
    static constexpr auto ranges = StepsFromUpperBounds(5, GeneralUpperBounds);
    return ranges;
}

std::size_t MainStepOfRange(std::size_t range) {
    const auto& r = ToleranceRanges().at(range);
    const auto& steps = MainSteps();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // Position 4, over 14 up to 18 mm, is {140, 180} and lies within the main step at position
        // 3, {100, 180}.
        if (steps[i].Over <= r.Over && r.UpTo <= steps[i].UpTo) return i;
    }
    throw std::logic_error("size range outside the main steps");
}

std::optional<std::size_t> FindStep(std::span<const SizeStep> steps, Tenths over, Tenths upTo) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].Over == over && steps[i].UpTo == upTo) return i;
    }
    return std::nullopt;
}

}  // namespace datagen
