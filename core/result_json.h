#pragma once
// The result as one JSON object, numbers in millimetres with a point, rounded
// as the panel shows them:
//   {"size": 50, "hole": {"class": "H7", "upper": 0.025, "lower": 0, "tolerance": 0.025,
//    "max": 50.025, "min": 50, "callout": "Ø50 H7 (+0.025/0)"}, "shaft": {...}, "fit": {"Lmax": 0.05, "Lmin": 0.009}}
// The callout is the drawing's (core/callout.h), with a point like every figure here.
// A general class gives "general" (the same fields as a side) instead of the
// two sides and the fit line the panel shows for it.
#include <string>

#include "core/computed_result.h"

// Empty when the result shows nothing. Mode is the request's (ComputeMode).
std::string ResultJson(const ComputedResult& Result, int Mode);
