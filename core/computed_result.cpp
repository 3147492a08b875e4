/*
 * Runs a request through a recording sink and turns the record into text. ComputeResult names the
 * record with Begin and then hands the sink to RunCompute, whose calls fill it from the shared
 * State. ResultText reads only the finished record, so it can be called after State has changed.
 */
#include "core/computed_result.h"

#include <utility>

#include "engine/calc_state.h"

void RecordingSink::Begin(std::string Designation) {
    result_ = ComputedResult{};
    result_.Designation = std::move(Designation);
}

// Designation is left alone: RunCompute clears the results first, after Begin has already set the
// name.
void RecordingSink::ClearResults() {
    result_.Hole.reset();
    result_.Shaft.reset();
    result_.Fit.reset();
    result_.Errors.clear();
}

// Shown only while an error box is open and always replaced: no figure.
void RecordingSink::ShowTypedSize(const std::string&) {}

void RecordingSink::ShowHoleResult(std::uint8_t Show) {
    result_.Hole.reset();
    if (Show == 1) result_.Hole = HoleValues();
}

void RecordingSink::ShowShaftResult(std::uint8_t Show) {
    result_.Shaft.reset();
    if (Show == 1) result_.Shaft = ShaftValues();
}

void RecordingSink::ShowFitResult() { result_.Fit = StateFitValues(); }

// Kinds add up instead of replacing each other: a fit with neither side found records 3 twice.
void RecordingSink::ShowError(std::uint8_t Kind) { result_.Errors.push_back(Kind); }

ComputedResult ComputeResult(const ComputeRequest& Request) {
    RecordingSink sink;
    sink.Begin(RequestDesignation(Request));
    RunCompute(Request, sink);
    // Returned as a copy, since Result() refers into the local sink.
    return sink.Result();
}

namespace {

// "Otwór: ES=+0,025 EI=0 T=0,025 Nmax=50,025 Nmin=50"
std::string SideLine(const char* heading, const char* upper, const char* lower, const SideValues& values,
                     std::string_view separator) {
    const SideTexts t = SideTextsOf(values, separator);
    return std::string(heading) + " " + upper + "=" + t.Upper + " " + lower + "=" + t.Lower + " T=" +
           t.Tolerance + " Nmax=" + t.Max + " Nmin=" + t.Min + "\n";
}

}  // namespace

std::string ResultText(const ComputedResult& Result, std::string_view Separator) {
    if (!Result.ShowsAnything()) return {};
    // The size is taken from the hole when there is one, so a fit prints it once.
    const std::optional<SideValues>& shown = Result.Hole ? Result.Hole : Result.Shaft;
    std::string text;
    if (shown) text += NominalText(*shown, Separator) + " ";
    text += Result.Designation + "\n";
    if (Result.Hole) text += SideLine("Otwór:", "ES", "EI", *Result.Hole, Separator);
    if (Result.Shaft) text += SideLine("Wałek:", "es", "ei", *Result.Shaft, Separator);
    if (Result.Fit) {
        const FitTexts fit = FitTextsOf(*Result.Fit, Separator);
        text += "Luzy i wciski: " + fit.First.Caption + fit.First.Value + " " + fit.Second.Caption +
                fit.Second.Value + "\n";
    }
    return text;
}
