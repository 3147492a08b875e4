#pragma once
// The inputs of a fit at work, declared once (core/request_inputs.h), and the
// one builder every front end hands their texts to: the command line's
// options, a batch line's keys, the Python module's keywords, the window's
// fields.
#include <optional>
#include <vector>

#include "core/fit_at_work.h"
#include "core/request_inputs.h"

// hole_material, shaft_material, hole_temp, shaft_temp, temp, assembly_clearance.
const std::vector<InputDeclaration>& WorkInputs();

// A request's conditions; Given when any of the inputs was given, so that the
// output shows the fit at work only when asked.
struct WorkRequest {
    WorkConditions Conditions;
    bool Given = false;
};

struct WorkBuild {
    std::optional<WorkRequest> Request;
    InputError Error;  // set when Request is not
};

// Reads the inputs WorkInputs declares and passes over every other key.
// Materials default to steel, temperatures to 20 °C; "temp" sets both parts,
// and "hole_temp" or "shaft_temp" given beside it sets its own part.
// Refused: an unknown material or a bad material's figures, a temperature below
// −273,15 °C, an assembly clearance below 0, a text that is not a number, an
// input given twice.
WorkBuild BuildWorkRequest(const InputValues& Values);

// A number typed with a point or a comma ("0.12", "0,12", "-40"); none for
// any other text, an infinity or NaN. Shared by the builders.
std::optional<double> InputNumber(const std::string& Text);
// The error of a value that is no number.
InputError NotANumber(const InputValue& Value);
// The value of Key among Values, none when not given; Twice set when it is
// given more than once.
const InputValue* FindInput(const InputValues& Values, std::string_view Key, bool& Twice);
