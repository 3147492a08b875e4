/*
 * Turns the figures of a fit at work into JSON members through a DocumentWriter. Numbers become
 * text in NumberText, which rounds to the decimals of their unit, or in ExactText, which keeps
 * every digit. Each helper from WriteMaterial to WritePress opens an object by constructing an
 * ObjectWriter and closes it when that leaves scope, so the JSON nesting follows the C++ scopes.
 * The functions outside the namespace write into an object already open or build a string around
 * such a call.
 */
#include "core/work_json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include "core/json_text_writer.h"
#include "core/result_json.h"

namespace {

// A number rounded to Decimals decimals (0 to 9), in plain decimals without
// trailing zeros, into Buffer: the whole count of the last decimal's units,
// written as an integer with its point put in. A magnitude beyond what a
// double holds whole in those units is written in its shortest form.
std::string_view NumberText(char (&buffer)[64], double value, int decimals) {
    // to_chars would write "inf" or "nan" here, and JSON has no such numbers.
    if (!std::isfinite(value)) return "null";
    static constexpr double kScales[] = {1.0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    const double scaled = std::round(value * kScales[decimals]);
    // 9e15 lies below 2^53, so under it the count of units is a whole number held exactly and fits
    // a long long. Written as a negated "less than", the test also takes a product that overflowed
    // to infinity, and the finite value itself is then written.
    if (!(std::fabs(scaled) < 9e15)) {
        // Far beyond the unit: the value itself, whose decimals are no longer held.
        const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
        return std::string_view(buffer, static_cast<std::size_t>(written.ptr - buffer));
    }
    const long long units = static_cast<long long>(scaled);
    if (units == 0) return "0";  // no "-0"
    char digits[24];
    // The sign is left out of the digits, so that their count alone tells where the point goes.
    const auto end = std::to_chars(digits, digits + sizeof digits, units < 0 ? -units : units).ptr;
    std::string_view whole(digits, static_cast<std::size_t>(end - digits));
    char* out = buffer;
    if (units < 0) *out++ = '-';
    const std::size_t places = static_cast<std::size_t>(decimals);
    // The integer part, then the decimals with their leading zeros and without trailing ones.
    if (whole.size() > places) {
        // 201.67 at 2 decimals is 20167 units: five digits less two places leave "201" before the
        // point and "67" after it.
        const std::size_t integer = whole.size() - places;
        out = std::copy(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(integer), out);
        whole.remove_prefix(integer);
    } else {
        *out++ = '0';
        // Counted before the trailing zeros go, since the full digit count fixes the place of the
        // first digit. -0.047 at 6 decimals is 47000 units: five digits for six places give one
        // zero, and "47" follows it as "-0.047".
        const std::size_t zeros = places - whole.size();
        while (!whole.empty() && whole.back() == '0') whole.remove_suffix(1);
        *out++ = '.';
        out = std::fill_n(out, zeros, '0');
        out = std::copy(whole.begin(), whole.end(), out);
        return std::string_view(buffer, static_cast<std::size_t>(out - buffer));
    }
    while (!whole.empty() && whole.back() == '0') whole.remove_suffix(1);
    // Nothing is left here when decimals is 0 or the decimals were all zeros, so 20.00 is written
    // "20" with no point.
    if (!whole.empty()) {
        *out++ = '.';
        out = std::copy(whole.begin(), whole.end(), out);
    }
    return std::string_view(buffer, static_cast<std::size_t>(out - buffer));
}

// α, E, ν, Re as given, with every digit.
std::string_view ExactText(char (&buffer)[64], const std::optional<double>& value) {
    // The text null stands for a missing figure, and ObjectWriter::Value turns it into the
    // writer's own Null.
    if (!value) return "null";
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, *value);
    return std::string_view(buffer, static_cast<std::size_t>(written.ptr - buffer));
}

// The decimals of each unit: a nanometre, a hundredth of a degree, of an MPa, a tenth of a newton.
constexpr int Mm = 6;
constexpr int Celsius = 2;
constexpr int Mpa = 2;
constexpr int Newton = 1;
constexpr int NewtonMetre = 3;
constexpr int Ratio = 4;
// Six decimals show a probability of 0.000001; one of 0.0000004 rounds to 0.
constexpr int Probability = 6;

// One object's members given to a DocumentWriter, numbers rounded to their units.
class ObjectWriter {
public:
    // The object opens at once, so its key must already be written when it is a member. The
    // destructor closes it, on an early return too.
    explicit ObjectWriter(DocumentWriter& writer) : writer_(writer) { writer_.BeginObject(); }
    ~ObjectWriter() { writer_.EndObject(); }
    // A copy would end the same object a second time from its own destructor.
    ObjectWriter(const ObjectWriter&) = delete;
    ObjectWriter& operator=(const ObjectWriter&) = delete;

    void Number(std::string_view key, double value, int decimals) {
        char buffer[64];
        writer_.Key(key);
        Value(NumberText(buffer, value, decimals));
    }
    // Keeps a missing figure apart from a figure of 0: the key is written either way, with null
    // for the missing one.
    void Number(std::string_view key, const std::optional<double>& value, int decimals) {
        if (value) {
            Number(key, *value, decimals);
        } else {
            writer_.Key(key);
            writer_.Null();
        }
    }
    // For figures that rounding to a unit would spoil: an expansion coefficient of 0.0000123 would
    // keep only 0.000012 at the six decimals of a length.
    void Exact(std::string_view key, const std::optional<double>& value) {
        char buffer[64];
        writer_.Key(key);
        Value(ExactText(buffer, value));
    }
    void Text(std::string_view key, std::string_view text) { writer_.TextMember(key, text); }
    void Texts(std::string_view key, const std::vector<std::string>& texts) {
        writer_.Key(key);
        writer_.BeginArray();
        for (const std::string& text : texts) writer_.Text(text);
        writer_.EndArray();
    }
    // The key of a nested object; its writer follows on the same writer.
    DocumentWriter& Nested(std::string_view key) {
        // The nested object must be written in full before this one takes its next member, because
        // both share one DocumentWriter. Passing the result straight to a helper does that, as the
        // helper's ObjectWriter ends with the call.
        writer_.Key(key);
        return writer_;
    }

private:
    void Value(std::string_view json) {
        // NumberText and ExactText both report an absent figure as this text, so the one test here
        // serves Number and Exact alike.
        if (json == "null") {
            writer_.Null();
        } else {
            writer_.Number(json);
        }
    }
    DocumentWriter& writer_;
};

// With listing set, the name and source are added for the table of materials; inside a fit's
// "work" only the key and the figures appear.
void WriteMaterial(DocumentWriter& out, const Material& material, bool listing) {
    ObjectWriter object(out);
    object.Text("key", material.Key);
    if (listing) object.Text("name", material.Name);
    object.Exact("alpha", material.Alpha);
    object.Exact("E", material.E);
    object.Exact("nu", material.Nu);
    object.Exact("Re", material.Re);
    if (listing) object.Text("source", material.Source);
}

void WriteProbable(DocumentWriter& out, const ProbableFit& fit) {
    ObjectWriter object(out);
    object.Number("clearance_min", fit.ClearanceMin, Mm);
    object.Number("clearance_max", fit.ClearanceMax, Mm);
    object.Number("interference_probability", fit.InterferenceProbability, Probability);
    object.Number("clearance_probability", fit.ClearanceProbability, Probability);
}

// The greater limit comes first. Both are plain doubles, so a swapped pair would still compile.
void WriteLimits(DocumentWriter& out, double max, double min) {
    ObjectWriter object(out);
    object.Number("max", max, Mm);
    object.Number("min", min, Mm);
}

void WriteWork(DocumentWriter& out, const WorkConditions& conditions, const FitAtWork& work) {
    ObjectWriter object(out);
    object.Number("hole_temp", conditions.HoleTemp, Celsius);
    object.Number("shaft_temp", conditions.ShaftTemp, Celsius);
    WriteMaterial(object.Nested("hole_material"), conditions.Hole, false);
    WriteMaterial(object.Nested("shaft_material"), conditions.Shaft, false);
    WriteLimits(object.Nested("hole"), work.HoleMax, work.HoleMin);
    WriteLimits(object.Nested("shaft"), work.ShaftMax, work.ShaftMin);
    object.Number("clearance_min", work.ClearanceMin, Mm);
    object.Number("clearance_max", work.ClearanceMax, Mm);
    // Null when no common change of temperature turns the fit into another kind.
    object.Number("change_temp_difference", work.ChangeTemperatureDifference, Celsius);
}

// The two temperatures are alternatives, not a pair: either the hub is heated or the shaft is
// cooled, the other part staying at 20 °C.
void WriteAssembly(DocumentWriter& out, const AssemblyTemperatures& assembly) {
    ObjectWriter object(out);
    object.Number("clearance", assembly.Clearance, Mm);
    object.Number("hub_temp", assembly.HubTemp, Celsius);
    object.Number("shaft_temp", assembly.ShaftTemp, Celsius);
    object.Texts("warnings", assembly.Warnings);
}

void WritePress(DocumentWriter& out, const PressJoint& joint, const PressFigures& press) {
    ObjectWriter object(out);
    object.Text("method", PressMethod);
    object.Number("hub_diameter", joint.HubDiameter, Mm);
    object.Number("shaft_bore", joint.ShaftBore, Mm);
    object.Number("length", joint.Length, Mm);
    object.Number("friction", joint.Friction, Ratio);
    // Without a friction of its own for pressing in, the joint's friction is shown, so the reader
    // sees a number here in either case. PressLines falls back in the same way.
    object.Number("press_friction", joint.PressFriction.value_or(joint.Friction), Ratio);
    object.Number("interference_min", press.InterferenceMin, Mm);
    object.Number("interference_max", press.InterferenceMax, Mm);
    object.Number("pressure_min", press.PressureMin, Mpa);
    object.Number("pressure_max", press.PressureMax, Mpa);
    object.Number("axial_force_min", press.AxialForceMin, Newton);
    object.Number("torque_min", press.TorqueMin, NewtonMetre);
    object.Number("press_in_force_max", press.PressInForceMax, Newton);
    object.Number("hub_stress_max", press.HubStressMax, Mpa);
    object.Number("shaft_stress_max", press.ShaftStressMax, Mpa);
    // The safeties are optional figures and come out as null when there is none, not as 0, which
    // would read as a failed part.
    object.Number("hub_safety", press.HubSafety, Ratio);
    object.Number("shaft_safety", press.ShaftSafety, Ratio);
    object.Texts("warnings", press.Warnings);
}

}  // namespace

// A part without figures leaves out its key altogether, while a missing figure inside a part is
// null.
void WriteWorkMembers(DocumentWriter& Writer, const WorkFigures& Figures) {
    if (Figures.Probable) {
        Writer.Key("probable");
        WriteProbable(Writer, *Figures.Probable);
    }
    if (Figures.Work) {
        Writer.Key("work");
        WriteWork(Writer, Figures.Conditions, *Figures.Work);
    }
    if (Figures.Assembly) {
        Writer.Key("assembly");
        WriteAssembly(Writer, *Figures.Assembly);
    }
    // Both are needed: the joint holds the dimensions and frictions as given, the press figures
    // what was calculated from them.
    if (Figures.Press && Figures.Joint) {
        Writer.Key("press");
        WritePress(Writer, *Figures.Joint, *Figures.Press);
    }
}

void WriteMaterialsMembers(DocumentWriter& Writer) {
    Writer.Key("materials");
    Writer.BeginArray();
    for (const Material& material : MaterialTable()) WriteMaterial(Writer, material, true);
    Writer.EndArray();
}

std::string JsonNumber(double Value, int Decimals) {
    char buffer[64];
    // The view points into the local buffer, so it has to be copied before returning.
    return std::string(NumberText(buffer, Value, Decimals));
}

std::string WorkJsonMembers(const WorkFigures& Figures) {
    std::string members;
    JsonTextWriter writer = JsonTextWriter::InOpenObject(members);
    WriteWorkMembers(writer, Figures);
    return members;
}

std::string WithWorkMembers(const std::string& ResultObject, const WorkFigures& Figures) {
    // The last brace closes the outermost object; whatever follows it, such as the line end, is
    // put back after the new members.
    const std::size_t close = ResultObject.rfind('}');
    // A text without a closing brace has no place for members and is returned as it came.
    if (close == std::string::npos) return ResultObject;
    std::string object;
    // The extra 2048 bytes only spare reallocations; longer members still fit, as the string
    // grows.
    object.reserve(ResultObject.size() + 2048);
    object.append(ResultObject, 0, close);
    JsonTextWriter writer = JsonTextWriter::InOpenObject(object);
    WriteWorkMembers(writer, Figures);
    object.append(ResultObject, close, std::string::npos);
    return object;
}

std::string MaterialsJson() {
    std::string json;
    JsonTextWriter writer(json);
    writer.BeginObject();
    WriteMaterialsMembers(writer);
    writer.EndObject();
    return json + "\n";
}
