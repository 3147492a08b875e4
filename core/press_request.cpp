/*
 * Declares the inputs of a press fit and of a load, and builds checked requests from their texts.
 * BuildPressRequest first has the fit at work built, then reads its own numbers, checks that the
 * required ones are there, fills in defaults and checks ranges. One optional error is passed
 * through all these steps, and once it is set the later reads and checks do nothing, so the caller
 * sees the first refusal. BuildLoadRequirement follows the same pattern for torque and force.
 */
#include "core/press_request.h"

#include <string>

const std::vector<InputDeclaration>& PressInputs() {
    // Built once on the first call and kept for the program's life, so the returned reference
    // stays valid. HasPressInputs reads this table too, so a new row also counts there as asking
    // for a joint; reading its value still needs a line in BuildPressRequest.
    static const std::vector<InputDeclaration> inputs = {
        {"hub_diameter", "D", "the hub's outer diameter in mm (greater than the size)"},
        {"length", "L", "the joint's length in mm"},
        {"shaft_bore", "DI", "the bore of a hollow shaft in mm (default 0: solid)"},
        {"friction", "MU", "the friction coefficient for holding (default 0.12)"},
        {"press_friction", "MU", "the friction coefficient for pressing in (default: --friction)"},
        {"rz_bore", "R", "the mean roughness depth Rz of the bore in µm (default 0)"},
        {"rz_shaft", "R", "the mean roughness depth Rz of the shaft in µm (default 0)"},
    };
    return inputs;
}

// Kept apart from the press inputs so that a torque or force alone does not make HasPressInputs
// true. BuildWorkSearch can then refuse a load that comes without a joint.
const std::vector<InputDeclaration>& LoadInputs() {
    static const std::vector<InputDeclaration> inputs = {
        {"torque", "M", "with --find: the torque in N·m the fit must transmit"},
        {"force", "F", "with --find: the axial force in N the fit must hold"},
    };
    return inputs;
}

// Looks at keys only: a press input with a malformed value still counts, and the builder then
// reports it.
bool HasPressInputs(const InputValues& Values) {
    for (const InputValue& value : Values) {
        for (const InputDeclaration& input : PressInputs()) {
            if (value.Key == input.Key) return true;
        }
    }
    return false;
}

namespace {

std::string Millimetres(double value) {
    // std::to_string writes six decimals. 40.000000 loses its zeros and then the point, giving 40;
    // 25.500000 gives 25.5. Stripping stops at the point, so 100 keeps its own zeros.
    std::string text = std::to_string(value);
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

// A number input: none when not given (error untouched), the value otherwise.
std::optional<double> ReadNumber(const InputValues& values, std::string_view key, std::optional<InputError>& error) {
    // An earlier error ends the read, so none can mean absent, refused or skipped. Callers must
    // look at the error before taking none for absent.
    if (error) return std::nullopt;
    bool twice = false;
    const InputValue* value = FindInput(values, key, twice);
    if (!value) return std::nullopt;
    // A repeated input is refused rather than settled by picking one of the values.
    if (twice) {
        error = InputError{std::string(key), OptionOfKey(key) + " is given twice"};
        return std::nullopt;
    }
    const std::optional<double> number = InputNumber(value->Text);
    if (!number) error = NotANumber(*value);
    return number;
}

// The first refusal stands; a sound value costs no sentence.
template <class Message>
void Check(std::optional<InputError>& error, bool sound, std::string_view key, Message&& message) {
    // The message is a callable, run only on failure, so texts that format the size cost nothing
    // for sound input. It may return a literal or a std::string.
    if (!error && !sound) error = InputError{std::string(key), OptionOfKey(key) + ": " + std::string(message())};
}

using Said = const char*;

// Needed because JointPressure puts 1 for a missing E and 0 for a missing Nu, which would give a
// figure unrelated to the material.
std::optional<InputError> ElasticConstants(const Material& material, std::string_view key) {
    if (material.E && material.Nu) return std::nullopt;
    return InputError{std::string(key), OptionOfKey(key) + ": a press fit needs the material's E and nu (give alpha=...,E=...,nu=...)"};
}

}  // namespace

PressBuild BuildPressRequest(const InputValues& Values, double Nominal) {
    WorkBuild work = BuildWorkRequest(Values);
    if (!work.Request) return {std::nullopt, work.Error};
    PressRequest request{*work.Request, {}};
    PressJoint& joint = request.Joint;
    std::optional<InputError> error;
    // The order of the reads decides which fault is reported when several inputs are bad.
    const std::optional<double> hub = ReadNumber(Values, "hub_diameter", error);
    const std::optional<double> length = ReadNumber(Values, "length", error);
    const std::optional<double> bore = ReadNumber(Values, "shaft_bore", error);
    const std::optional<double> friction = ReadNumber(Values, "friction", error);
    const std::optional<double> pressFriction = ReadNumber(Values, "press_friction", error);
    const std::optional<double> rzBore = ReadNumber(Values, "rz_bore", error);
    const std::optional<double> rzShaft = ReadNumber(Values, "rz_shaft", error);
    // Presence is checked after all reads, so a length that is not a number is reported as such
    // and not as missing.
    Check(error, hub.has_value(), "hub_diameter", [] { return Said("a press fit needs the hub's outer diameter"); });
    Check(error, length.has_value(), "length", [] { return Said("a press fit needs the joint's length"); });
    // Must come before the dereferences below: past this point both hub and length hold a value.
    if (error) return {std::nullopt, *error};
    joint.HubDiameter = *hub;
    joint.Length = *length;
    joint.ShaftBore = bore.value_or(0.0);
    joint.Friction = friction.value_or(DefaultFriction);
    // Left empty when not given; PressFiguresOf then falls back to the holding friction.
    joint.PressFriction = pressFriction;
    joint.RzBore = rzBore.value_or(0.0);
    joint.RzShaft = rzShaft.value_or(0.0);
    const auto size = [Nominal] { return Millimetres(Nominal); };
    // Strictly greater, because D = d would make 1 − q² zero in the hub's wall factor. The shaft's
    // bore below is held under the size for the same reason.
    Check(error, joint.HubDiameter > Nominal, "hub_diameter",
          [&] { return "the hub's outer diameter must be greater than the size " + size() + " mm"; });
    Check(error, joint.ShaftBore >= 0.0, "shaft_bore", [] { return Said("the shaft's bore cannot be below 0"); });
    Check(error, joint.ShaftBore < Nominal, "shaft_bore",
          [&] { return "the shaft's bore must be smaller than the size " + size() + " mm"; });
    Check(error, joint.Length > 0.0, "length", [] { return Said("the joint's length must be greater than 0"); });
    Check(error, joint.Friction >= 0.0 && joint.Friction <= 1.0, "friction", [] { return Said("the friction coefficient must lie in 0..1"); });
    // An absent value passes, since the holding friction that replaces it has been checked just
    // above.
    Check(error, !joint.PressFriction || (*joint.PressFriction >= 0.0 && *joint.PressFriction <= 1.0), "press_friction",
          [] { return Said("the friction coefficient must lie in 0..1"); });
    Check(error, joint.RzBore >= 0.0, "rz_bore", [] { return Said("Rz cannot be below 0"); });
    Check(error, joint.RzShaft >= 0.0, "rz_shaft", [] { return Said("Rz cannot be below 0"); });
    // The hole's material is examined first, so it is the one named when both lack constants.
    if (!error) error = ElasticConstants(request.Work.Conditions.Hole, "hole_material");
    if (!error) error = ElasticConstants(request.Work.Conditions.Shaft, "shaft_material");
    if (error) return {std::nullopt, *error};
    return {request, {}};
}

// With neither key given this succeeds with both loads empty, which JudgeAtWork reads as no load
// to hold. Zero is accepted and stays distinct from absent.
LoadBuild BuildLoadRequirement(const InputValues& Values) {
    std::optional<InputError> error;
    LoadRequirement load;
    load.Torque = ReadNumber(Values, "torque", error);
    load.Force = ReadNumber(Values, "force", error);
    Check(error, !load.Torque || *load.Torque >= 0.0, "torque", [] { return Said("the torque cannot be below 0"); });
    Check(error, !load.Force || *load.Force >= 0.0, "force", [] { return Said("the force cannot be below 0"); });
    if (error) return {std::nullopt, *error};
    return {load, {}};
}
