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

// A fit request at work as every front end builds it: the materials and
// temperatures, the joint when a press fit is asked for, the load the finder's
// fits must hold.
struct WorkSearch {
    WorkRequest Work;
    std::optional<PressJoint> Joint;  // required for a load
    LoadRequirement Load;
};

struct WorkSearchBuild {
    std::optional<WorkSearch> Request;
    InputError Error;  // set when Request is not
};

// Every input of WorkInputs, PressInputs and LoadInputs among Values, for a
// fit of nominal size Nominal (mm): the joint is built when JointRequired or
// when any press input is given; a torque or force needs the joint. Keys of
// other inputs are passed over. One builder for pasmir-calc's options, the
// batch's keys, the Python module's keywords and the window's fields.
WorkSearchBuild BuildWorkSearch(const InputValues& Values, double Nominal, bool JointRequired);

// True when Values holds an input of the fit at work, a press fit or a load.
bool IsWorkInputKey(std::string_view Key);

// Whether a candidate qualifies at work, and how far it misses (tenths of a
// micrometre of clearance at temperature; a candidate that misses only the
// load or the safety counts as 1). With a joint, a fit qualifies only when
// both parts stay elastic at its largest interference (a part whose Re is not
// known is not judged) and its smallest carries the load.
struct WorkVerdict {
    bool Qualifies = false;
    std::int64_t Distance = 0;
    std::int64_t ClearanceMin = 0;  // at work, to the nearest tenth of a micrometre
    std::int64_t ClearanceMax = 0;
};
WorkVerdict JudgeAtWork(const FitCandidate& Candidate, const FitQuery& Query, const WorkSearch& Search);

// The answer of Query at work among All, every candidate of the search (as
// FindFitsAmong gives them for a window no clearance leaves, unlimited), in
// its order: the qualifying ones up to the limit, or the nearest misses when
// none qualifies. The candidates' clearances and Distance are those at work
// (the clearances rounded to a tenth of a micrometre).
FitAnswer FilterFitsAtWork(const std::vector<FitCandidate>& All, const FitQuery& Query, const WorkSearch& Search);

// The search at work over the range's records, and over the bound tolerance
// file (failures raised as FindFits raises them).
FitAnswer FindFitsAtWorkAmong(const FitQuery& Query, const std::vector<ToleranceRecord>& RangeRecords,
                              const WorkSearch& Search);
FitAnswer FindFitsAtWork(const FitQuery& Query, const WorkSearch& Search);
