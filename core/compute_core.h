#pragma once
// The compute command without a window: a request (what the controls hold when
// "Przelicz" is pressed) goes in; the command computes on State and tells a sink
// what the panel shows, step by step and in the order the window needs them (an
// error box is modal and opens in the middle of the command). The window, the
// clipboard and pasmir-calc are three sinks of this one command.
//
// Errors of the file and conversion layer are not caught: a data file that is missing or broken
// or lacks the record asked for raises InOutError, a grade text that is not a
// whole number raises ConvertError, each at the point where it arises.
#include <cstdint>
#include <string>

// The modes, as the tabs of the window number them.
namespace ComputeMode {
inline constexpr int SingleField = 0;
inline constexpr int NormalFit = 1;
inline constexpr int ArbitraryFit = 2;
inline constexpr int GeneralTolerance = 3;
}  // namespace ComputeMode

// What the command reads. The lists mean, by mode:
//   single field:  List1 the letter, List2 the grade; FirstOption the hole, SecondOption the shaft;
//   normal fit:    List1 the hole field, List2 the shaft field ("H7", "js6");
//                  FirstOption the hole-basis system, SecondOption the shaft-basis system;
//   arbitrary fit: List1 and List2 the hole's letter and grade, List3 and List4 the shaft's;
//   general:       List1 the class ("f", "m", "c", "v").
// Any other mode computes nothing.
struct ComputeRequest {
    int Mode = ComputeMode::SingleField;
    std::string SizeText;
    bool FirstOption = true;
    bool SecondOption = false;
    std::string List1, List2, List3, List4;
};

// A single-field request for one tolerance field: the hole's (Hole) or the
// shaft's, of deviation letter Letter and grade Grade, both as the lists write
// them ("H", "7"); the two options are each other's opposite, as the two radio
// buttons are.
ComputeRequest SingleFieldRequest(std::string SizeText, bool Hole, std::string Letter, std::string Grade);

// The classes of a request as designated: "H7", "H7/g6", "m".
std::string RequestDesignation(const ComputeRequest& Request);

// What the command shows. The Show*Result calls read their values from State
// at the moment of the call (flag 1) or blank their part (flag 0); before
// ShowFitResult the command has stored FitMax and FitMin in State.
class ComputeSink {
public:
    virtual ~ComputeSink() = default;
    virtual void ClearResults() = 0;
    // Single field only: the typed text stands in the hole's size field until
    // the outcome of the lookup replaces it.
    virtual void ShowTypedSize(const std::string& Text) = 0;
    virtual void ShowHoleResult(std::uint8_t Show) = 0;
    virtual void ShowShaftResult(std::uint8_t Show) = 0;
    virtual void ShowFitResult() = 0;
    virtual void ShowError(std::uint8_t Kind) = 0;
};

// Runs the command: clears the results, sets NominalSize from the size text,
// computes the mode's values into State and reports them to Sink.
void RunCompute(const ComputeRequest& Request, ComputeSink& Sink);
