#pragma once
// The finder at work: which fits give the window of clearance at the parts'
// temperatures, and, for a press fit, which of them hold a torque or an axial
// force at their smallest interference while both parts stay elastic at their
// largest. The candidates and their ranking are the finder's (core/fit_finder.h);
// only the test of a candidate changes.
#include <optional>
#include <vector>

#include "core/fit_finder.h"
#include "core/press_request.h"

struct WorkSearch {
    WorkRequest Work;
    std::optional<PressJoint> Joint;  // required for a load
    LoadRequirement Load;
};

// Whether a candidate qualifies at work, and how far it misses (tenths of a
// micrometre of clearance at temperature; a candidate that misses only the
// load or the safety counts as 1).
struct WorkVerdict {
    bool Qualifies = false;
    std::int64_t Distance = 0;
};
WorkVerdict JudgeAtWork(const FitCandidate& Candidate, const FitQuery& Query, const WorkSearch& Search);

// The answer of Query at work among All, every candidate of the search (as
// FindFitsAmong gives them for a window no clearance leaves, unlimited), in
// its order: the qualifying ones up to the limit, or the nearest misses when
// none qualifies. The candidates' Distance is the one at work.
FitAnswer FilterFitsAtWork(const std::vector<FitCandidate>& All, const FitQuery& Query, const WorkSearch& Search);

// The search at work over the range's records.
FitAnswer FindFitsAtWorkAmong(const FitQuery& Query, const std::vector<ToleranceRecord>& RangeRecords,
                              const WorkSearch& Search);
