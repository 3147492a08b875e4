#include "core/compute_core.h"

#include <utility>

#include "core/data_binding.h"
#include "core/designation.h"
#include "engine/proc.h"
#include "engine/wybor_zakresu.h"
#include "engine/wybor_zakresu.h"
#include "engine/zamiana.h"

namespace {

struct FitChoice {
    std::string HoleLetter;
    std::uint8_t HoleGrade = 0;
    std::string ShaftLetter;
    std::uint8_t ShaftGrade = 0;
};

// Every step reaches the caller's sink and the record the command returns.
class Steps {
public:
    Steps(ComputeSink& sink, RecordingSink& record) : sink_(sink), record_(record) {}
    void ClearResults() {
        record_.ClearResults();
        sink_.ClearResults();
    }
    void ShowTypedSize(const std::string& text) {
        record_.ShowTypedSize(text);
        sink_.ShowTypedSize(text);
    }
    void ShowHoleResult(const std::optional<SideValues>& values) {
        record_.ShowHoleResult(values);
        sink_.ShowHoleResult(values);
    }
    void ShowShaftResult(const std::optional<SideValues>& values) {
        record_.ShowShaftResult(values);
        sink_.ShowShaftResult(values);
    }
    void ShowFitResult(const FitValues& values) {
        record_.ShowFitResult(values);
        sink_.ShowFitResult(values);
    }
    void ShowError(std::uint8_t kind) {
        record_.ShowError(kind);
        sink_.ShowError(kind);
    }

private:
    ComputeSink& sink_;
    RecordingSink& record_;
};

// One run: the files it reads, where it shows its steps, the diagram's figures
// it updates, and the size it was asked for.
struct Run {
    DataFiles& Files;
    Steps& Show;
    DiagramFigures& Diagram;
    double Size = 0.0;
    std::string SizeText;  // the number text Size was read from, which places it exactly
    ExactDecimal Nominal;

    SideValues Values(const SideTenths& tenths, SizeRanges ranges) const { return {Nominal, Size, ranges, tenths}; }
};

void SetHoleZone(DiagramFigures& diagram, const SideTenths& tenths) {
    diagram.HoleUpper = Millimetres(tenths.Upper);
    diagram.HoleLower = Millimetres(tenths.Lower);
}

void SetShaftZone(DiagramFigures& diagram, const SideTenths& tenths) {
    diagram.ShaftUpper = Millimetres(tenths.Upper);
    diagram.ShaftLower = Millimetres(tenths.Lower);
}

// The hole only when the first option alone is chosen (the two radio buttons
// are each other's opposite; two requests set neither or both).
void ComputeSingleField(Run& run, const ComputeRequest& request) {
    const std::uint8_t hole = request.FirstOption && !request.SecondOption ? 1 : 0;
    // The side not asked for must not widen the diagram's scale.
    if (hole == 1)
        SetShaftZone(run.Diagram, {});
    else
        SetHoleZone(run.Diagram, {});
    if (!IsSizeInRangeOf(run.SizeText, run.Size)) {
        run.Show.ShowError(1);
        return;
    }
    const std::uint8_t grade = GradeFromText(request.List2);
    const std::optional<FoundDeviations> found =
        FindDeviations(run.Files.ToleranceFile, hole, request.List1, grade, run.Size, nullptr, run.SizeText);
    run.Diagram.ValueFound = found.has_value();
    run.Show.ShowTypedSize(request.SizeText);
    if (found) {
        run.Diagram.HoleValid = hole == 1;
        run.Diagram.ShaftValid = hole == 0;
        const SideTenths tenths = ComputeLimits(grade, *found);
        if (hole == 1)
            SetHoleZone(run.Diagram, tenths);
        else
            SetShaftZone(run.Diagram, tenths);
        const SideValues values = run.Values(tenths, SizeRanges::Tolerance);
        run.Show.ShowHoleResult(hole == 1 ? std::optional(values) : std::nullopt);
        run.Show.ShowShaftResult(hole == 0 ? std::optional(values) : std::nullopt);
    } else {
        run.Show.ShowError(1);
        run.Show.ShowHoleResult(std::nullopt);
        run.Show.ShowShaftResult(std::nullopt);
        run.Diagram.HoleValid = false;
        run.Diagram.ShaftValid = false;
    }
}

// One side of a fit: shown and marked valid when found, otherwise reported and
// its deviation pair zeroed so that it does not widen the diagram's scale.
std::optional<SideTenths> EvaluateFitSide(Run& run, std::uint8_t hole, const std::string& letter,
                                          std::uint8_t grade) {
    const std::optional<FoundDeviations> found =
        FindDeviations(run.Files.ToleranceFile, hole, letter, grade, run.Size, nullptr, run.SizeText);
    run.Diagram.ValueFound = found.has_value();
    if (found) {
        const SideTenths tenths = ComputeLimits(grade, *found);
        const SideValues values = run.Values(tenths, SizeRanges::Tolerance);
        if (hole == 1) {
            SetHoleZone(run.Diagram, tenths);
            run.Show.ShowHoleResult(values);
            run.Diagram.HoleValid = true;
        } else {
            SetShaftZone(run.Diagram, tenths);
            run.Show.ShowShaftResult(values);
            run.Diagram.ShaftValid = true;
        }
        return tenths;
    }
    run.Show.ShowError(3);
    if (hole == 1)
        SetHoleZone(run.Diagram, {});
    else
        SetShaftZone(run.Diagram, {});
    return std::nullopt;
}

// Both lookups always run, the hole first; the diagram's ValueFound ends with
// the shaft's outcome.
void EvaluateFit(Run& run, const FitChoice& fit) {
    const std::optional<SideTenths> hole = EvaluateFitSide(run, 1, fit.HoleLetter, fit.HoleGrade);
    const std::optional<SideTenths> shaft = EvaluateFitSide(run, 0, fit.ShaftLetter, fit.ShaftGrade);
    if (hole && shaft) run.Show.ShowFitResult(FitOf(*hole, *shaft));
}

// A system of fits: the basic field has a fixed letter, so only its grade is
// read; the mating field is split by the designation. The basic field's grade
// is converted first.
struct SystemFields {
    std::string BasicLetter;
    std::uint8_t BasicGrade = 0;
    std::string MatingLetter;
    std::uint8_t MatingGrade = 0;
};

SystemFields ReadSystem(const char* basicLetter, const std::string& basicField, const std::string& matingField,
                        const char* twoLetterPrefix) {
    SystemFields fields;
    fields.BasicLetter = basicLetter;
    fields.BasicGrade = GradeFromText(BasicFieldGradeText(basicField));
    const FieldDesignation mating = SplitDesignation(matingField, twoLetterPrefix);
    fields.MatingLetter = mating.Letter;
    fields.MatingGrade = GradeFromText(mating.GradeText);
    return fields;
}

// List1 always holds the hole field and List2 the shaft field.
FitChoice ReadNormalFit(const ComputeRequest& request) {
    FitChoice fit;
    if (request.FirstOption) {
        const SystemFields holeBasis = ReadSystem("H", request.List1, request.List2, "js");
        fit = {holeBasis.BasicLetter, holeBasis.BasicGrade, holeBasis.MatingLetter, holeBasis.MatingGrade};
    }
    if (request.SecondOption) {
        const SystemFields shaftBasis = ReadSystem("h", request.List2, request.List1, "JS");
        fit = {shaftBasis.MatingLetter, shaftBasis.MatingGrade, shaftBasis.BasicLetter, shaftBasis.BasicGrade};
    }
    return fit;
}

FitChoice ReadArbitraryFit(const ComputeRequest& request) {
    FitChoice fit;
    fit.HoleLetter = request.List1;
    fit.HoleGrade = GradeFromText(request.List2);
    fit.ShaftLetter = request.List3;
    fit.ShaftGrade = GradeFromText(request.List4);
    return fit;
}

// Both fit modes: the size is checked before any grade text is converted, so a
// refused size is reported even when a grade text is not a number.
void ComputeFit(Run& run, const ComputeRequest& request, FitChoice (*readChoice)(const ComputeRequest&)) {
    run.Diagram.HoleValid = false;
    run.Diagram.ShaftValid = false;
    if (!IsSizeInRangeOf(run.SizeText, run.Size)) {
        run.Show.ShowError(1);
        return;
    }
    EvaluateFit(run, readChoice(request));
}

// A general tolerance applies to both sides alike, so both zones belong to it.
// The flags are cleared first, as in the fit modes, so that no path that finds
// nothing (a refused size, no value, a data file that fails) leaves the zones
// of an earlier computation in another mode on the diagram.
void ComputeGeneralTolerance(Run& run, const ComputeRequest& request) {
    run.Diagram.HoleValid = false;
    run.Diagram.ShaftValid = false;
    if (IsAtLeastGeneralLowerBoundOf(run.SizeText, run.Size)) {
        run.Diagram.ValueFound = false;
        const std::optional<FoundDeviations> found =
            FindGeneralTolerance(run.Files.GeneralFile, request.List1, run.Size, nullptr, run.SizeText);
        if (found) {
            run.Diagram.ValueFound = true;
            const SideTenths tenths = ComputeGeneralLimits(*found);
            SetHoleZone(run.Diagram, tenths);
            SetShaftZone(run.Diagram, tenths);
            const SideValues values = run.Values(tenths, SizeRanges::General);
            run.Show.ShowHoleResult(values);
            run.Show.ShowShaftResult(values);
            run.Show.ShowFitResult(FitOf(tenths, tenths));
            run.Diagram.HoleValid = true;
            run.Diagram.ShaftValid = true;
        } else {
            run.Show.ShowError(3);
        }
    } else {
        // Below 0,5 mm exactly, though the double may be 0,5 itself.
        run.Show.ShowError(run.Size > 0.0 ? 2 : 1);
    }
}

}  // namespace

ComputeRequest SingleFieldRequest(std::string SizeText, bool Hole, std::string Letter, std::string Grade) {
    ComputeRequest request;
    request.Mode = ComputeMode::SingleField;
    request.SizeText = std::move(SizeText);
    request.FirstOption = Hole;
    request.SecondOption = !Hole;
    request.List1 = std::move(Letter);
    request.List2 = std::move(Grade);
    return request;
}

std::string RequestDesignation(const ComputeRequest& Request) {
    switch (Request.Mode) {
        case ComputeMode::SingleField: return Request.List1 + Request.List2;
        case ComputeMode::NormalFit: return Request.List1 + "/" + Request.List2;
        case ComputeMode::ArbitraryFit: return Request.List1 + Request.List2 + "/" + Request.List3 + Request.List4;
        case ComputeMode::GeneralTolerance: return Request.List1;
        default: return {};
    }
}

void RecordingSink::Begin(std::string Designation) {
    result_ = ComputedResult{};
    result_.Designation = std::move(Designation);
}

void RecordingSink::ClearResults() {
    result_.Hole.reset();
    result_.Shaft.reset();
    result_.Fit.reset();
    result_.Errors.clear();
}

// Shown only while an error box is open and always replaced: no figure.
void RecordingSink::ShowTypedSize(const std::string&) {}

void RecordingSink::ShowHoleResult(const std::optional<SideValues>& Values) { result_.Hole = Values; }

void RecordingSink::ShowShaftResult(const std::optional<SideValues>& Values) { result_.Shaft = Values; }

void RecordingSink::ShowFitResult(const FitValues& Values) { result_.Fit = Values; }

void RecordingSink::ShowError(std::uint8_t Kind) { result_.Errors.push_back(Kind); }

ComputedResult RunCompute(DataFiles& Files, const ComputeRequest& Request, ComputeSink& Sink,
                          DiagramFigures& Diagram) {
    // Both sides of a fit come from one version of the data file, even when it
    // is replaced between their lookups.
    const DataSnapshotScope oneVersion;
    RecordingSink record;
    record.Begin(RequestDesignation(Request));
    Steps show(Sink, record);
    show.ClearResults();
    const double size = ParseDecimal(Request.SizeText);
    const std::string sizeText = DecimalNumberText(Request.SizeText);
    Run run{Files, show, Diagram, size, sizeText, NominalOf(sizeText, size)};
    switch (Request.Mode) {
        case ComputeMode::SingleField: ComputeSingleField(run, Request); break;
        case ComputeMode::NormalFit: ComputeFit(run, Request, ReadNormalFit); break;
        case ComputeMode::ArbitraryFit: ComputeFit(run, Request, ReadArbitraryFit); break;
        case ComputeMode::GeneralTolerance: ComputeGeneralTolerance(run, Request); break;
        default: break;
    }
    return record.Result();
}

ComputedResult RunCompute(const ComputeRequest& Request, ComputeSink& Sink) {
    DiagramFigures diagram;
    return RunCompute(ProgramDataFiles(), Request, Sink, diagram);
}
