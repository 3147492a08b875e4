#pragma once
// A batch line written as a JSON object:
//   {"size": 50, "class": "H7/g6"}       a class, a fit or a general class
//   {"size": "12,5", "class": "g6"}      the size also as the size box's text
//   {"size": 40, "find": {"min": 0.02, "max": 0.05}}   the fit finder's request
// The size, a JSON number or a string, is passed on as written, so the size
// box's rule reads it.
#include <string_view>
#include <variant>

#include "cli/arguments.h"

std::variant<ComputeRequest, UsageError> RequestOfJsonLine(std::string_view Line);
