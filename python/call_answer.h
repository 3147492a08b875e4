#pragma once
// What a call of the module answers, as the values the core computed: they
// come back from the computation (made with the interpreter's lock released)
// as they are, and are written into a dict only once the lock is held again
// (python/dict_writer.h). Nothing here touches Python.
#include <optional>
#include <variant>

#include "core/class_listing.h"
#include "core/computed_result.h"
#include "core/document_writer.h"
#include "core/fit_at_work_figures.h"
#include "core/fit_finder.h"

// A class, a fit or a general class (Mode is the request's, ComputeMode), and
// for a fit its probable fit and, as asked, its figures at work.
struct ResultAnswer {
    ComputedResult Result;
    int Mode = 0;
    std::optional<WorkFigures> Work;
};

// A search and the fits it found.
struct SearchAnswer {
    FitQuery Query;
    FitAnswer Answer;
};

using CallAnswer = std::variant<ResultAnswer, ClassListing, SearchAnswer>;

// Whether the answer has an object to write; a result that shows no side has none.
bool HasDocument(const CallAnswer& Answer);

// The answer as the one object pasmir-calc --json writes for the same request.
void WriteAnswer(DocumentWriter& Writer, const CallAnswer& Answer);
