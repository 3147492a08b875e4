#pragma once
// The size ranges the data files are keyed by, in tenths of a millimetre.
// A range holds the sizes over `Over` up to and including `UpTo`.
#include <array>
#include <cstddef>
#include <optional>
#include <span>

#include "tenths.h"

namespace datagen {

struct SizeStep {
    Tenths Over;
    Tenths UpTo;
};

inline constexpr std::size_t ToleranceRangeCount = 41;
inline constexpr std::size_t MainStepCount = 21;
inline constexpr std::size_t GeneralRangeCount = 8;

// The 41 ranges of the tolerance-field table, RangeIndex 1..41 in this order.
const std::array<SizeStep, ToleranceRangeCount>& ToleranceRanges();
// The 21 main steps of ISO 286-1, to which IT grades and Δ belong.
const std::array<SizeStep, MainStepCount>& MainSteps();
// The 8 ranges of ISO 2768-1 for linear dimensions, RangeIndex 1..8.
const std::array<SizeStep, GeneralRangeCount>& GeneralRanges();

// The position (from 0) of the main step that contains tolerance range `range`
// (from 0).
std::size_t MainStepOfRange(std::size_t range);

// The position of the step with exactly these bounds, if the list has one.
std::optional<std::size_t> FindStep(std::span<const SizeStep> steps, Tenths over, Tenths upTo);

}  // namespace datagen
