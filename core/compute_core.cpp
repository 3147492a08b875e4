#include "core/compute_core.h"

#include <utility>

#include "engine/calc_state.h"
#include "engine/proc.h"
#include "engine/wybor_zakresu.h"
#include "engine/zamiana.h"
#include "core/designation.h"
#include "core/panel_texts.h"

namespace {

struct FitChoice {
    std::string HoleLetter;
    std::uint8_t HoleGrade = 0;
    std::string ShaftLetter;
    std::uint8_t ShaftGrade = 0;
};

void ComputeSingleField(const ComputeRequest& request, ComputeSink& sink) {
    if (request.FirstOption) State.HoleChosen = 1;
    if (request.SecondOption) State.HoleChosen = 0;
    // The side not asked for must not widen the diagram's scale.
    if (State.HoleChosen == 1) {
        State.ShaftUpper = 0.0;
        State.ShaftLower = 0.0;
    } else {
        State.HoleUpper = 0.0;
        State.HoleLower = 0.0;
    }
    if (!IsSizeInRangeOf(State.NominalSizeText, State.NominalSize)) {
        sink.ShowError(1);
        return;
    }
    State.ChosenGrade = GradeFromText(request.List2);
    FindDeviations(State.HoleChosen, request.List1, State.ChosenGrade, State.NominalSize);
    sink.ShowTypedSize(request.SizeText);
    if (State.ValueFound) {
        State.HoleValid = State.HoleChosen == 1 ? 1 : 0;
        State.ShaftValid = State.HoleChosen == 1 ? 0 : 1;
        ComputeLimits(State.HoleChosen, State.ChosenGrade);
        sink.ShowHoleResult(State.HoleChosen);
        sink.ShowShaftResult(static_cast<std::uint8_t>(1 - State.HoleChosen));
    } else {
        sink.ShowError(1);
        sink.ShowHoleResult(0);
        sink.ShowShaftResult(0);
        State.HoleValid = 0;
        State.ShaftValid = 0;
    }
}

// One side of a fit: shown and marked valid when found, otherwise reported and
// its deviation pair zeroed so that it does not widen the diagram's scale.
void EvaluateFitSide(std::uint8_t hole, const std::string& letter, std::uint8_t grade, ComputeSink& sink) {
    FindDeviations(hole, letter, grade, State.NominalSize);
    if (State.ValueFound) {
        ComputeLimits(hole, grade);
        if (hole == 1) {
            sink.ShowHoleResult(1);
            State.HoleValid = 1;
        } else {
            sink.ShowShaftResult(1);
            State.ShaftValid = 1;
        }
        return;
    }
    sink.ShowError(3);
    double& upper = hole == 1 ? State.HoleUpper : State.ShaftUpper;
    double& lower = hole == 1 ? State.HoleLower : State.ShaftLower;
    upper = 0.0;
    lower = 0.0;
}

void ShowFit(ComputeSink& sink) {
    ComputeFitValues();
    sink.ShowFitResult();
}

// Both lookups always run, the hole first; ValueFound ends with the shaft's outcome.
void EvaluateFit(const FitChoice& fit, ComputeSink& sink) {
    EvaluateFitSide(1, fit.HoleLetter, fit.HoleGrade, sink);
    EvaluateFitSide(0, fit.ShaftLetter, fit.ShaftGrade, sink);
    if (State.HoleValid == 1 && State.ShaftValid == 1) ShowFit(sink);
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
void ComputeFit(const ComputeRequest& request, FitChoice (*readChoice)(const ComputeRequest&),
                ComputeSink& sink) {
    State.HoleValid = 0;
    State.ShaftValid = 0;
    if (!IsSizeInRangeOf(State.NominalSizeText, State.NominalSize)) {
        sink.ShowError(1);
        return;
    }
    EvaluateFit(readChoice(request), sink);
}

// A general tolerance applies to both sides alike, so both zones belong to it.
// The flags are cleared first, as in the fit modes, so that no path that finds
// nothing (a refused size, no value, a data file that fails) leaves the zones
// of an earlier computation in another mode on the diagram.
void ComputeGeneralTolerance(const ComputeRequest& request, ComputeSink& sink) {
    State.HoleValid = 0;
    State.ShaftValid = 0;
    if (IsAtLeastGeneralLowerBoundOf(State.NominalSizeText, State.NominalSize)) {
        FindGeneralTolerance(request.List1, State.NominalSize);
        if (State.ValueFound) {
            ComputeGeneralLimits();
            sink.ShowHoleResult(1);
            sink.ShowShaftResult(1);
            ShowFit(sink);
            State.HoleValid = 1;
            State.ShaftValid = 1;
        } else {
            sink.ShowError(3);
        }
    } else {
        // Below 0,5 mm exactly, though the double may be 0,5 itself.
        if (!(State.NominalSize > 0.0)) {
            sink.ShowError(1);
        } else {
            sink.ShowError(2);
        }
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

void RunCompute(const ComputeRequest& Request, ComputeSink& Sink) {
    // Both sides of a fit come from one version of the data file, even when it
    // is replaced between their lookups.
    const DataSnapshotScope oneVersion;
    Sink.ClearResults();
    State.NominalSize = ParseDecimal(Request.SizeText);
    State.NominalSizeText = DecimalNumberText(Request.SizeText);
    switch (Request.Mode) {
        case ComputeMode::SingleField: ComputeSingleField(Request, Sink); break;
        case ComputeMode::NormalFit: ComputeFit(Request, ReadNormalFit, Sink); break;
        case ComputeMode::ArbitraryFit: ComputeFit(Request, ReadArbitraryFit, Sink); break;
        case ComputeMode::GeneralTolerance: ComputeGeneralTolerance(Request, Sink); break;
        default: break;
    }
}
