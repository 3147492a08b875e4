#pragma once
// What one run of the compute command showed, kept as figures: the sides and
// the fit line that the panel shows, and the messages in the order they were
// shown. The clipboard and pasmir-calc write their texts from it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/compute_core.h"
#include "core/panel_texts.h"

struct ComputedResult {
    std::string Designation;            // "H7", "H7/g6", "m"
    std::optional<SideValues> Hole;     // the hole column, when shown
    std::optional<SideValues> Shaft;    // the shaft column, when shown
    std::optional<FitValues> Fit;       // the fit line, when shown
    std::vector<std::uint8_t> Errors;   // kinds of the messages shown

    bool ShowsAnything() const { return Hole || Shaft || Fit; }
};

// A sink that keeps what the command shows, as the panel would show it.
class RecordingSink : public ComputeSink {
public:
    // Starts a new record for a request of these classes.
    void Begin(std::string Designation);
    const ComputedResult& Result() const { return result_; }

    void ClearResults() override;
    void ShowTypedSize(const std::string& Text) override;
    void ShowHoleResult(std::uint8_t Show) override;
    void ShowShaftResult(std::uint8_t Show) override;
    void ShowFitResult() override;
    void ShowError(std::uint8_t Kind) override;

private:
    ComputedResult result_;
};

// Runs the command on Request and returns what it showed. Raises what the
// command raises.
ComputedResult ComputeResult(const ComputeRequest& Request);

// The result as plain text, one line each: the size and the classes
// ("50 H7/g6"), then each side shown with its deviations, tolerance and limit
// sizes, then the fit line with its captions; the panel's texts and captions,
// with Separator as the decimal separator, and last the line ProvisionalNote
// when a side is of IT1..IT5 above 500 mm. Empty when nothing is shown.
//
//   50 H7/g6
//   Otwór: ES=+0,025 EI=0 T=0,025 Nmax=50,025 Nmin=50
//   Wałek: es=-0,009 ei=-0,025 T=0,016 Nmax=49,991 Nmin=49,975
//   Luzy i wciski: Lmax=0,05 Lmin=0,009
std::string ResultText(const ComputedResult& Result, std::string_view Separator);
