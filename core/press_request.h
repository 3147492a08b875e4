#pragma once
// The inputs of a press fit and of the finder's filter by a load, declared
// once, and their one builder (see core/work_request.h for the fit at work's
// inputs, which a press fit takes too).
#include <optional>
#include <vector>

#include "core/press_fit.h"
#include "core/request_inputs.h"
#include "core/work_request.h"

// hub_diameter, length, shaft_bore, friction, press_friction, rz_bore, rz_shaft.
const std::vector<InputDeclaration>& PressInputs();
// torque, force: the load the finder's fits must hold.
const std::vector<InputDeclaration>& LoadInputs();

struct PressRequest {
    WorkRequest Work;
    PressJoint Joint;
};

struct PressBuild {
    std::optional<PressRequest> Request;
    InputError Error;  // set when Request is not
};

// Reads the press inputs and the fit at work's, for a joint of nominal size
// Nominal (mm). hub_diameter and length are required. Refused: D ≤ d, d_i < 0
// or d_i ≥ d, L ≤ 0, μ outside 0..1, Rz < 0, a material without
// E or ν, every refusal of BuildWorkRequest. Other keys are passed over.
PressBuild BuildPressRequest(const InputValues& Values, double Nominal);

// True when Values holds any of the press inputs.
bool HasPressInputs(const InputValues& Values);

// The load a fit must hold: its smallest interference carries the torque
// (N·m) and the axial force (N), its largest keeps both parts elastic.
struct LoadRequirement {
    std::optional<double> Torque;
    std::optional<double> Force;
};
struct LoadBuild {
    std::optional<LoadRequirement> Request;
    InputError Error;
};
// Refused: a value that is not a number or is below 0.
LoadBuild BuildLoadRequirement(const InputValues& Values);
