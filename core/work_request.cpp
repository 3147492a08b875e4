/*
 * Builds the request of a fit at work from pairs of key and text. BuildWorkRequest starts from
 * defaults and lets a Reader overwrite them key by key. The Reader keeps the first error and notes
 * whether any input was given; once an error is set, later reads leave their targets alone. The
 * error is looked at once, at the end, so a caller gets either a whole request or the first error
 * in the order of reading.
 */
#include "core/work_request.h"

#include <charconv>
#include <cmath>

const std::vector<InputDeclaration>& WorkInputs() {
    static const std::vector<InputDeclaration> inputs = {
        {"hole_material", "M", "the hole's (hub's) material: --materials, or alpha=...[,E=,nu=,Re=]"},
        {"shaft_material", "M", "the shaft's material, as --hole-material"},
        {"hole_temp", "T", "the hole's temperature in °C (default 20)"},
        {"shaft_temp", "T", "the shaft's temperature in °C (default 20)"},
        {"temp", "T", "the temperature of both parts in °C"},
        {"assembly_clearance", "C", "the clearance for assembly in mm (default 0.001·d)"},
    };
    return inputs;
}

// from_chars takes neither a leading plus nor leading spaces, so both are removed first. Since
// each comma becomes a point, "1,234.5" turns into "1.234.5" and is refused, not read as a
// thousand.
std::optional<double> InputNumber(const std::string& Text) {
    std::string text = Text;
    for (char& c : text) {
        if (c == ',') c = '.';
    }
    std::size_t begin = 0;
    while (begin < text.size() && text[begin] == ' ') ++begin;
    std::size_t end = text.size();
    while (end > begin && text[end - 1] == ' ') --end;
    if (begin < end && text[begin] == '+') ++begin;
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(text.data() + begin, text.data() + end, value);
    // The pointer must reach the end, or "20C" would pass as 20. from_chars also reads "inf" and
    // "nan", which the last test refuses.
    if (begin == end || ec != std::errc{} || ptr != text.data() + end || !std::isfinite(value)) return std::nullopt;
    return value;
}

InputError NotANumber(const InputValue& Value) {
    return {Value.Key, OptionOfKey(Value.Key) + ": '" + Value.Text + "' is not a number"};
}

// Runs through all values to notice a repeated key, and then returns the last one. Twice is only
// ever set, so the caller must start it at false. The result points into Values and lives no
// longer than they do.
const InputValue* FindInput(const InputValues& Values, std::string_view Key, bool& Twice) {
    const InputValue* found = nullptr;
    for (const InputValue& value : Values) {
        if (value.Key != Key) continue;
        if (found) Twice = true;
        found = &value;
    }
    return found;
}

namespace {

struct Reader {
    const InputValues& values;
    std::optional<InputError> error;
    bool given = false;

    const InputValue* Find(std::string_view key) {
        bool twice = false;
        const InputValue* value = FindInput(values, key, twice);
        // An error already noted is kept, so the message names the first trouble met.
        if (twice && !error) error = InputError{std::string(key), OptionOfKey(key) + " is given twice"};
        if (value) given = true;
        return value;
    }

    void ReadMaterial(std::string_view key, Material& material) {
        const InputValue* value = Find(key);
        // A key that was not given leaves the default in material.
        if (!value || error) return;
        MaterialParse parse = ParseMaterial(value->Text);
        if (!parse.Value) {
            error = InputError{value->Key, OptionOfKey(key) + ": " + parse.Error};
            return;
        }
        material = *parse.Value;
    }

    void ReadTemperature(std::string_view key, double& temperature) {
        const InputValue* value = Find(key);
        if (!value || error) return;
        const std::optional<double> number = InputNumber(value->Text);
        if (!number) {
            // The bound itself is accepted; only a temperature strictly below it is refused.
            error = NotANumber(*value);
        } else if (*number < AbsoluteZero) {
            error = InputError{value->Key, OptionOfKey(key) + ": " + value->Text +
                                               " °C lies below absolute zero (-273.15 °C)"};
        } else {
            temperature = *number;
        }
    }
};

}  // namespace

WorkBuild BuildWorkRequest(const InputValues& Values) {
    WorkRequest request;
    // The defaults rely on the table holding "steel": the result is dereferenced directly, so that
    // key must stay.
    request.Conditions.Hole = *FindMaterial("steel");
    request.Conditions.Shaft = *FindMaterial("steel");
    Reader reader{Values, std::nullopt, false};
    reader.ReadMaterial("hole_material", request.Conditions.Hole);
    reader.ReadMaterial("shaft_material", request.Conditions.Shaft);
    double common = ReferenceTemperature;
    reader.ReadTemperature("temp", common);
    // The common temperature goes to both parts before their own keys are read, or it would
    // overwrite them. With temp=80 and hole_temp=120 the hole gets 120 and the shaft 80.
    request.Conditions.HoleTemp = request.Conditions.ShaftTemp = common;
    reader.ReadTemperature("hole_temp", request.Conditions.HoleTemp);
    reader.ReadTemperature("shaft_temp", request.Conditions.ShaftTemp);
    if (const InputValue* value = reader.Find("assembly_clearance"); value && !reader.error) {
        const std::optional<double> number = InputNumber(value->Text);
        if (!number) {
            reader.error = NotANumber(*value);
        } else if (*number < 0.0) {
            // A clearance of 0 is allowed.
            reader.error = InputError{value->Key, "--assembly-clearance: " + value->Text + " mm is below 0"};
        } else {
            request.Conditions.AssemblyClearance = *number;
        }
    }
    if (reader.error) return {std::nullopt, *reader.error};
    request.Given = reader.given;
    return {request, {}};
}
