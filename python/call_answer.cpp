/*
 * Dispatches on the kind of answer held in the variant, once to tell whether it has an object and
 * once to write that object's members.
 */
#include "python/call_answer.h"

#include "core/fit_finder_output.h"
#include "core/result_document.h"
#include "core/work_json.h"

namespace {

struct AnswerMembers {
    DocumentWriter& Writer;

    void operator()(const ResultAnswer& answer) const {
        WriteResultMembers(Writer, answer.Result, answer.Mode);
        // These go into the same object, after the result's own members.
        if (answer.Work) WriteWorkMembers(Writer, *answer.Work);
    }
    void operator()(const ClassListing& listing) const { WriteClassListingMembers(Writer, listing); }
    void operator()(const SearchAnswer& search) const { WriteFitAnswerMembers(Writer, search.Query, search.Answer); }
};

struct HasMembers {
    bool operator()(const ResultAnswer& answer) const { return ResultHasMembers(answer.Result); }
    bool operator()(const ClassListing& listing) const { return listing.Error == 0; }
    // A search that found no fit still has its object.
    bool operator()(const SearchAnswer&) const { return true; }
};

}  // namespace

bool HasDocument(const CallAnswer& Answer) { return std::visit(HasMembers{}, Answer); }

// Does not ask HasDocument itself; the caller must have done so.
void WriteAnswer(DocumentWriter& Writer, const CallAnswer& Answer) {
    Writer.BeginObject();
    std::visit(AnswerMembers{Writer}, Answer);
    Writer.EndObject();
}
