#pragma once
// The compute command without a window: a request (what the controls hold when
// "Przelicz" is pressed) goes in with the data files to read; the command hands
// a sink the figures the panel shows, step by step and in the order the window
// needs them (an error box is modal and opens in the middle of the command),
// and returns them all. The window, the clipboard and pasmir-calc are three
// sinks of this one command.
//
// Errors of the file and conversion layer are not caught: a data file that is missing or broken
// or lacks the record asked for raises InOutError, a grade text that is not a
// whole number raises ConvertError, each at the point where it arises.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/diagram_geometry.h"
#include "core/panel_texts.h"
#include "engine/calc_state.h"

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

// What one run of the command showed, kept as figures: the sides and the fit
// line that the panel shows, and the messages in the order they were shown.
// The clipboard and pasmir-calc write their texts from it.
struct ComputedResult {
    std::string Designation;            // "H7", "H7/g6", "m"
    std::optional<SideValues> Hole;     // the hole column, when shown
    std::optional<SideValues> Shaft;    // the shaft column, when shown
    std::optional<FitValues> Fit;       // the fit line, when shown
    std::vector<std::uint8_t> Errors;   // kinds of the messages shown

    bool ShowsAnything() const { return Hole || Shaft || Fit; }
};

// What the command shows. A side's column is shown with its figures or blanked
// (no value); the fit line is shown with its two figures.
class ComputeSink {
public:
    virtual ~ComputeSink() = default;
    virtual void ClearResults() = 0;
    // Single field only: the typed text stands in the hole's size field until
    // the outcome of the lookup replaces it.
    virtual void ShowTypedSize(const std::string& Text) = 0;
    virtual void ShowHoleResult(const std::optional<SideValues>& Values) = 0;
    virtual void ShowShaftResult(const std::optional<SideValues>& Values) = 0;
    virtual void ShowFitResult(const FitValues& Values) = 0;
    virtual void ShowError(std::uint8_t Kind) = 0;
};

// A sink that keeps what the command shows, as the panel would show it.
class RecordingSink : public ComputeSink {
public:
    // Starts a new record for a request of these classes.
    void Begin(std::string Designation);
    const ComputedResult& Result() const { return result_; }

    void ClearResults() override;
    void ShowTypedSize(const std::string& Text) override;
    void ShowHoleResult(const std::optional<SideValues>& Values) override;
    void ShowShaftResult(const std::optional<SideValues>& Values) override;
    void ShowFitResult(const FitValues& Values) override;
    void ShowError(std::uint8_t Kind) override;

private:
    ComputedResult result_;
};

// Runs the command on Files: clears the results, reads the size from its text,
// looks the mode's fields up and shows their figures on Sink, and returns what
// it showed. Diagram holds what the earlier computations left for the
// diagram and is updated as the command goes (the window paints from it while
// an error box is open, and keeps what a failing data file left).
ComputedResult RunCompute(DataFiles& Files, const ComputeRequest& Request, ComputeSink& Sink,
                          DiagramFigures& Diagram);
// The same on the program's data files, as from the start-up state.
ComputedResult RunCompute(const ComputeRequest& Request, ComputeSink& Sink);
