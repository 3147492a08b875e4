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
#include "core/fit_finder.h"
#include "core/request_inputs.h"

// A request of figures, a search of the fit finder ("find": "min" and "max" in
// millimetres, "system" and "limit" as --find takes them), or what is wrong.
std::variant<ComputeRequest, FitQuery, UsageError> RequestOfJsonLine(std::string_view Line);

// The same, where the line may also hold the fit at work's keys
// ("hole_material", "shaft_material", "hole_temp", "shaft_temp", "temp",
// "assembly_clearance": numbers or strings) and "press": {"hub_diameter", "length",
// ...} (for a "find", also "torque" and "force"), whose values as written go to
// WorkInputs (a number's text, a string's contents); Press is set when "press" is given.
std::variant<ComputeRequest, FitQuery, UsageError> RequestOfJsonLine(std::string_view Line, InputValues& WorkInputs,
                                                                   bool& Press);
