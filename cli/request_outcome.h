#pragma once
// One request computed as pasmir-calc answers it, alone or as a line of a
// batch: what the command showed and the data-file failure that ended it.
#include <string>
#include <string_view>

#include "core/compute_core.h"
#include "core/computed_result.h"
#include "core/fit_at_work_figures.h"
#include "core/press_fit_filter.h"

struct RequestOutcome {
    int Mode = ComputeMode::SingleField;
    ComputedResult Result;
    std::string Failure;  // the failure's text with a period, as the window's error box words it
    std::string OutputFailure;  // why the file of --output was not written ("cannot write FILE: ...")
    WorkFigures Work;     // a complete fit's probable fit, and its figures at work when asked

    // Every part of the request has its figures and its file: no message, no failure.
    bool Complete() const { return Result.Errors.empty() && Failure.empty() && OutputFailure.empty(); }
};

// Computes on the bound data files; a failure of a data file or a conversion is kept, not raised.
// A complete fit gets its work figures (core/fit_at_work_figures.h): at work when AtWork is given.
RequestOutcome ComputeOutcome(const ComputeRequest& Request, const std::optional<WorkSearch>& AtWork = std::nullopt);

// The object --json writes: the result's (a complete fit's with the members of
// core/work_json.h), with "error" last when a part of it
// is missing or the file of --output was not written (code "output"), or
// {"error": ...} alone when nothing is shown. Of two failures the first one
// the request met is the error. `Line`, when not 0, goes first as "line" (a batch's line number).
std::string OutcomeJson(const RequestOutcome& Outcome, std::size_t Line = 0);
// The same text appended to Out (a batch's answers, written in one buffer).
void AppendOutcomeJson(std::string& Out, const RequestOutcome& Outcome, std::size_t Line = 0);

// An object of a batch's answer, with "line": N put first.
std::string WithLine(std::string Json, std::size_t Line);
void AppendWithLine(std::string& Out, std::string_view Json, std::size_t Line);

// {"line": N, "error": {...}} for a batch line that is no request.
std::string LineErrorJson(std::size_t Line, std::string_view Code, std::string_view Message);
void AppendLineErrorJson(std::string& Out, std::size_t Line, std::string_view Code, std::string_view Message);
