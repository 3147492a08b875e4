#include "core/work_json.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include "core/result_json.h"

std::string JsonNumber(double Value, int Decimals) {
    if (!std::isfinite(Value)) return "null";
    const double scale = std::pow(10.0, Decimals);
    double rounded = std::round(Value * scale) / scale;
    if (rounded == 0.0) rounded = 0.0;  // no "-0"
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, rounded);
    return std::string(text, written.ptr);
}

namespace {

// The decimals of each unit: a nanometre, a hundredth of a degree, of an MPa, of a newton.
constexpr int Mm = 6;
constexpr int Celsius = 2;
constexpr int Mpa = 2;
constexpr int Newton = 1;
constexpr int NewtonMetre = 3;
constexpr int Ratio = 4;
constexpr int Probability = 6;

std::string Optional(const std::optional<double>& value, int decimals) {
    return value ? JsonNumber(*value, decimals) : "null";
}

// α as given, with every digit.
std::string Exact(double value) {
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

std::string ExactOptional(const std::optional<double>& value) { return value ? Exact(*value) : "null"; }

std::string Object(const std::vector<std::string>& members) {
    std::string object = "{";
    for (const std::string& member : members) object += (object.size() > 1 ? ", " : "") + member;
    return object + "}";
}

std::string Strings(const std::vector<std::string>& texts) {
    std::string array = "[";
    for (const std::string& text : texts) array += (array.size() > 1 ? ", " : "") + JsonQuoted(text);
    return array + "]";
}

std::string MaterialObject(const Material& material) {
    return Object({JsonMember("key", JsonQuoted(material.Key)), JsonMember("alpha", Exact(material.Alpha)),
                   JsonMember("E", ExactOptional(material.E)), JsonMember("nu", ExactOptional(material.Nu)),
                   JsonMember("Re", ExactOptional(material.Re))});
}

std::string ProbableObject(const ProbableFit& fit) {
    return Object({JsonMember("clearance_min", JsonNumber(fit.ClearanceMin, Mm)),
                   JsonMember("clearance_max", JsonNumber(fit.ClearanceMax, Mm)),
                   JsonMember("interference_probability", JsonNumber(fit.InterferenceProbability, Probability)),
                   JsonMember("clearance_probability", JsonNumber(fit.ClearanceProbability, Probability))});
}

std::string WorkObject(const WorkConditions& conditions, const FitAtWork& work) {
    return Object({JsonMember("hole_temp", JsonNumber(conditions.HoleTemp, Celsius)),
                   JsonMember("shaft_temp", JsonNumber(conditions.ShaftTemp, Celsius)),
                   JsonMember("hole_material", MaterialObject(conditions.Hole)),
                   JsonMember("shaft_material", MaterialObject(conditions.Shaft)),
                   JsonMember("hole", Object({JsonMember("max", JsonNumber(work.HoleMax, Mm)),
                                              JsonMember("min", JsonNumber(work.HoleMin, Mm))})),
                   JsonMember("shaft", Object({JsonMember("max", JsonNumber(work.ShaftMax, Mm)),
                                               JsonMember("min", JsonNumber(work.ShaftMin, Mm))})),
                   JsonMember("clearance_min", JsonNumber(work.ClearanceMin, Mm)),
                   JsonMember("clearance_max", JsonNumber(work.ClearanceMax, Mm)),
                   JsonMember("change_temp_difference", Optional(work.ChangeTemperatureDifference, Celsius))});
}

std::string AssemblyObject(const AssemblyTemperatures& assembly) {
    return Object({JsonMember("clearance", JsonNumber(assembly.Clearance, Mm)),
                   JsonMember("hub_temp", JsonNumber(assembly.HubTemp, Celsius)),
                   JsonMember("shaft_temp", JsonNumber(assembly.ShaftTemp, Celsius)),
                   JsonMember("warnings", Strings(assembly.Warnings))});
}

std::string PressObject(const PressJoint& joint, const PressFigures& press) {
    return Object({JsonMember("method", JsonQuoted(PressMethod)),
                   JsonMember("hub_diameter", JsonNumber(joint.HubDiameter, Mm)),
                   JsonMember("shaft_bore", JsonNumber(joint.ShaftBore, Mm)),
                   JsonMember("length", JsonNumber(joint.Length, Mm)),
                   JsonMember("friction", JsonNumber(joint.Friction, Ratio)),
                   JsonMember("press_friction", JsonNumber(joint.PressFriction.value_or(joint.Friction), Ratio)),
                   JsonMember("interference_min", JsonNumber(press.InterferenceMin, Mm)),
                   JsonMember("interference_max", JsonNumber(press.InterferenceMax, Mm)),
                   JsonMember("pressure_min", JsonNumber(press.PressureMin, Mpa)),
                   JsonMember("pressure_max", JsonNumber(press.PressureMax, Mpa)),
                   JsonMember("axial_force_min", JsonNumber(press.AxialForceMin, Newton)),
                   JsonMember("torque_min", JsonNumber(press.TorqueMin, NewtonMetre)),
                   JsonMember("press_in_force_max", JsonNumber(press.PressInForceMax, Newton)),
                   JsonMember("hub_stress_max", JsonNumber(press.HubStressMax, Mpa)),
                   JsonMember("shaft_stress_max", JsonNumber(press.ShaftStressMax, Mpa)),
                   JsonMember("hub_safety", Optional(press.HubSafety, Ratio)),
                   JsonMember("shaft_safety", Optional(press.ShaftSafety, Ratio)),
                   JsonMember("warnings", Strings(press.Warnings))});
}

}  // namespace

std::string WorkJsonMembers(const WorkFigures& Figures) {
    std::string members;
    if (Figures.Probable) members += ", " + JsonMember("probable", ProbableObject(*Figures.Probable));
    if (Figures.Work) members += ", " + JsonMember("work", WorkObject(Figures.Conditions, *Figures.Work));
    if (Figures.Assembly) members += ", " + JsonMember("assembly", AssemblyObject(*Figures.Assembly));
    if (Figures.Press && Figures.Joint) members += ", " + JsonMember("press", PressObject(*Figures.Joint, *Figures.Press));
    return members;
}

std::string WithWorkMembers(const std::string& ResultObject, const WorkFigures& Figures) {
    const std::size_t close = ResultObject.rfind('}');
    if (close == std::string::npos) return ResultObject;
    return ResultObject.substr(0, close) + WorkJsonMembers(Figures) + ResultObject.substr(close);
}

std::string MaterialsJson() {
    std::string array = "[";
    for (const Material& material : MaterialTable()) {
        if (array.size() > 1) array += ", ";
        array += Object({JsonMember("key", JsonQuoted(material.Key)), JsonMember("name", JsonQuoted(material.Name)),
                         JsonMember("alpha", Exact(material.Alpha)), JsonMember("E", ExactOptional(material.E)),
                         JsonMember("nu", ExactOptional(material.Nu)), JsonMember("Re", ExactOptional(material.Re)),
                         JsonMember("source", JsonQuoted(material.Source))});
    }
    return "{" + JsonMember("materials", array + "]") + "}\n";
}
