/*
 * Runs the compute command with a sink that ignores every call, so the figures reach the caller
 * only through the returned ComputedResult. A separate step turns such a result into lines of
 * text: it needs no data files and takes the classes for the heading and for the closing note from
 * the result's Designation.
 */
#include "core/computed_result.h"

#include <utility>

#include "core/callout.h"
#include "core/panel_columns.h"
#include "core/data_binding.h"
#include "core/provisional_values.h"

namespace {

// Wants nothing but the result the command returns.
class NoSink : public ComputeSink {
public:
    void ClearResults() override {}
    void ShowTypedSize(const std::string&) override {}
    void ShowHoleResult(const std::optional<SideValues>&) override {}
    void ShowShaftResult(const std::optional<SideValues>&) override {}
    void ShowFitResult(const FitValues&) override {}
    void ShowError(std::uint8_t) override {}
};

}  // namespace

ComputedResult ComputeResult(DataFiles& Files, const ComputeRequest& Request) {
    NoSink sink;
    // Starts fresh on each call, so no figures of an earlier computation carry over into this one.
    DiagramFigures diagram;
    return RunCompute(Files, Request, sink, diagram);
}

// The pair is looked up at each call on the calling thread, so a UsingDataFiles scope alive there
// decides which files are read.
ComputedResult ComputeResult(const ComputeRequest& Request) { return ComputeResult(ProgramDataFiles(), Request); }

namespace {

// "Otwór: ES=+0,025 EI=0 T=0,025 Nmax=50,025 Nmin=50": every figure of the
// column that has a symbol, in the panel's order.
std::string SideLine(Side side, const SideValues& values, std::string_view separator) {
    const SideColumn<std::string> texts = ColumnTexts(SideTextsOf(values, separator));
    std::string line(SideHeading(side));
    for (const SideFigure figure : kSideFigures) {
        const std::string_view symbol = TextSymbol(side, figure);
        if (symbol.empty()) continue;
        line += ' ';
        line += symbol;
        line += '=';
        line += texts[figure];
    }
    return line + "\n";
}

}  // namespace

std::string ResultText(const ComputedResult& Result, std::string_view Separator) {
    // Errors do not count as shown: a run that gave only messages yields empty text, not a lone
    // designation.
    if (!Result.ShowsAnything()) return {};
    // The hole's nominal size goes first when both sides are present; with a fit line alone this
    // is empty and the size is left out.
    const std::optional<SideValues>& shown = Result.Hole ? Result.Hole : Result.Shaft;
    std::string text;
    if (shown) text += NominalText(*shown, Separator) + " ";
    text += Result.Designation + "\n";
    if (Result.Hole) text += SideLine(Side::Hole, *Result.Hole, Separator);
    if (Result.Shaft) text += SideLine(Side::Shaft, *Result.Shaft, Separator);
    if (Result.Fit) {
        const FitTexts fit = FitTextsOf(*Result.Fit, Separator);
        text += std::string(kFitLineHeading) + " " + fit.First.Caption + fit.First.Value + " " + fit.Second.Caption +
                fit.Second.Value + "\n";
    }
    // Last, so that the lines above stay where scripts read them.
    if ((Result.Hole && IsProvisionalSide(HoleClassOf(Result.Designation), *Result.Hole)) ||
        (Result.Shaft && IsProvisionalSide(ShaftClassOf(Result.Designation), *Result.Shaft))) {
        // One note serves both sides, even when each is provisional.
        text += std::string(ProvisionalNote) + "\n";
    }
    return text;
}
