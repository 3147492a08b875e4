#pragma once
// The fit finder's request, built and checked in one place for every front
// end: pasmir-calc --find, a batch's "find" object, the Python module's
// find_fits and the dialog hand the inputs over as texts (a comma or a point
// as the size box takes them) and get the search or the one thing wrong.
#include <span>
#include <string>
#include <variant>

#include "core/fit_finder.h"
#include "core/request_inputs.h"

// The search's inputs: the size and the window, which pasmir-calc takes as
// operands (--find SIZE MIN MAX), and the options after them.
inline constexpr InputDeclaration kFitQueryOperands[] = {
    {"size", "SIZE", "nominal size in millimetres, 0.5 to 3150"},
    {"min", "MIN", "the smallest clearance in millimetres (negative: interference)"},
    {"max", "MAX", "the largest clearance in millimetres"},
};
// A value name of lower-case words parted by '|' is the choice of words the
// value may be (the help shows none, the completion offers them).
inline constexpr InputDeclaration kFitQueryOptions[] = {
    {"system", "hole|shaft|both", "hole (hole-basis, H), shaft (shaft-basis, h) or both (default)"},
    {"limit", "N", "list at most N fits (default 10, 0 for all)"},
};

// The search's switches: given as "true" or "false" (pasmir-calc makes a flag
// of each, --all-grades, which gives "true").
inline constexpr InputDeclaration kFitQueryFlags[] = {
    {"all_grades", "", "search every grade pair; by default, outside the recommended fits,\n"
                       "only grades 5 to 12, the hole's equal to the shaft's or one coarser"},
};

// What is wrong, for the front ends that word it in their own language.
enum class FitQueryProblem {
    Missing,        // size, min or max not given
    UnknownInput,   // a key the search does not take
    NotANumber,     // size, min or max
    SizeOutside,    // not within 0.5 to 3150 mm
    Reversed,       // min above max
    UnknownSystem,  // not hole, shaft or both
    BadLimit,       // not a whole number
    BadSwitch,      // a switch neither "true" nor "false"
};

struct FitQueryError {
    InputError Error;  // the input at fault and pasmir-calc's sentence about it
    FitQueryProblem Problem = FitQueryProblem::Missing;
};

// The checks come input by input: the size (a number, then its range), the
// smallest and the largest clearance (numbers, then their order), the system,
// the limit, the switches. A key given twice keeps its last value. Without
// "system" the search takes both systems, without "limit" 10 fits, without
// "all_grades" only the sensible grade pairs (FitQuery::AllGrades).
std::variant<FitQuery, FitQueryError> BuildFitQuery(const InputValues& Values);
