#pragma once
// What one run of the compute command showed (ComputedResult, compute_core.h)
// as plain text, and the command run for its result alone.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/compute_core.h"
#include "core/panel_texts.h"

// Runs the command on Request and returns what it showed, reading Files or the
// program's data files. Raises what the command raises.
ComputedResult ComputeResult(const ComputeRequest& Request);
ComputedResult ComputeResult(DataFiles& Files, const ComputeRequest& Request);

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
