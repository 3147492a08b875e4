#pragma once
// A search's answer as the front ends write it: the figures of each class as
// the panel shows a side, the fit's two limits with the panel's captions, the
// text lines and the JSON object of pasmir-calc --find.
#include <string>
#include <string_view>

#include "core/document_writer.h"
#include "core/fit_finder.h"
#include "core/panel_texts.h"

// A class's column as the compute command shows it for that class at the
// query's size (as typed).
SideValues SideValuesOf(const ClassAtSize& Class, const FitQuery& Query);

// A fit's line of the panel, exactly.
FitValues FitValuesOf(const FitCandidate& Fit);

// The fit's two limits with the panel's captions, the smaller clearance first:
// "Lmin=" or "Wmax=", then "Lmax=" or "Wmin=".
struct FitLimitTexts {
    FitPart Smallest;
    FitPart Largest;
};
FitLimitTexts FitLimitTextsOf(const FitCandidate& Fit, std::string_view Separator);

// How far a miss lies outside the window, in the format of the fit line's values.
std::string DistanceText(const FitCandidate& Miss, std::string_view Separator);

// A class's tolerance as the panel writes it.
std::string ToleranceText(const ClassAtSize& Class, const FitQuery& Query, std::string_view Separator);

// The Polish name of a group, as the dialog shows it.
std::string_view GroupName(FitGroup Group);

// One line per fit, then one per miss (in the fits' place when nothing
// qualifies, beside them when few recommended fits do):
//   H7/g6  Lmin=0,009 Lmax=0,05  (recommended)
//   H7/h6  Lmin=0 Lmax=0,041  (miss, recommended)
std::string FitAnswerText(const FitAnswer& Answer, std::string_view Separator);

// The members of the search's answer, into the object Writer has open (the
// JSON text, the Python dicts): the query (the size as typed) and every fit
// and miss, each with its group, its signed clearances in millimetres (exact),
// and the hole's and the shaft's objects as pasmir-calc --json writes them for
// a fit; a miss has its distance outside the window besides.
//   {"size": 50, "min": 0.009, "max": 0.05, "system": "hole", "fits": [{"fit": "H7/g6",
//    "group": "recommended", "clearance_min": 0.009, "clearance_max": 0.05, "hole": {...},
//    "shaft": {...}}], "misses": []}
void WriteFitAnswerMembers(DocumentWriter& Writer, const FitQuery& Query, const FitAnswer& Answer);

// The same as one JSON object and a line end, for pasmir-calc --find --json and the batch.
std::string FitAnswerJson(const FitQuery& Query, const FitAnswer& Answer);
