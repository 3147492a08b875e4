#pragma once
// The module's calls into the core. Each thread computes on data files of its
// own, bound to the module's directory, so Python threads compute at once and
// need no lock. Nothing here touches Python, so these run with the
// interpreter's lock released.
#include <functional>
#include <optional>
#include <string>

#include "core/compute_core.h"
#include "core/fit_finder.h"
#include "core/press_fit_filter.h"
#include "python/call_answer.h"

// What a call gave: the values of the object that pasmir-calc --json writes for
// the same request (python/call_answer.h), or why there is none.
struct CallOutcome {
    enum class Kind { Result, NoValue, DataFile, Failure };
    Kind What = Kind::Failure;
    std::optional<CallAnswer> Answer;  // Result: what the object is written from
    std::string Message;  // NoValue: the window's message; DataFile, Failure: the error's text
    int Code = 0;         // DataFile: the error's number (IoErrorCode)
    std::string File;     // DataFile: the path of the file that failed
};

// Binds the data files of every thread to the two names in `directory` (ending
// in '/'); empty leaves them unbound, so that every lookup reports it.
void UseDataDirectory(const std::string& directory);

// The figures of one request. Never throws.
CallOutcome GuardedCompute(const ComputeRequest& request);

// Every class with a value at the size. Never throws.
CallOutcome GuardedClassListing(const std::string& sizeText);

// The fits of a search, as pasmir-calc --find --json writes them. Never throws.
CallOutcome GuardedFitSearch(const FitQuery& query);

// Runs Call with this thread's data files as the program's (core/data_binding.h),
// for work that looks up through them (the rows of a tolerance chain) and
// reports its own failures. Raises what Call raises.
void WithThreadDataFiles(const std::function<void()>& Call);

// A fit with its probable fit and, as asked, its figures at work and as a
// press fit, as pasmir-calc --json (--press) writes them. Never throws.
CallOutcome GuardedWorkCompute(const ComputeRequest& request, const WorkSearch& work);
