#pragma once
// Every figure of a fit at work that a front end shows beside the fit: the
// probable fit (always, for a fit), the fit at temperature and its assembly
// temperatures (when the request gives materials or temperatures) and the
// press fit (when it gives a joint). Computed from the values the compute
// command showed, never from the calculation state.
#include <optional>

#include "core/computed_result.h"
#include "core/fit_at_work.h"
#include "core/press_fit.h"
#include "core/probable_fit.h"
#include "core/work_request.h"

struct WorkFigures {
    WorkConditions Conditions;
    FitSizes Sizes;
    std::optional<ProbableFit> Probable;
    std::optional<FitAtWork> Work;
    std::optional<AssemblyTemperatures> Assembly;
    std::optional<PressJoint> Joint;
    std::optional<PressFigures> Press;

    bool Any() const { return Probable.has_value(); }
};

// Nothing (Any() false) when the result shows no fit of a hole class and a shaft class.
WorkFigures WorkFiguresOf(const ComputedResult& Result, const WorkRequest& Work,
                          const std::optional<PressJoint>& Joint = std::nullopt);

// The same for the limits of a fit given by its sides' values.
WorkFigures WorkFiguresOf(const SideValues& Hole, const SideValues& Shaft, const WorkRequest& Work,
                          const std::optional<PressJoint>& Joint = std::nullopt);
