/*
 * Reads one JSON line into either a class request or a fit search, or into the sentence that says
 * what is wrong with it. Both public overloads run the same parser; the pointers they pass decide
 * whether the keys of the fit at work are accepted. Member names are checked first, then the size,
 * then the choice between "class" and "find". Values are handed on as text, so the core's builders
 * apply their own reading rules to them.
 */
#include "cli/json_request.h"

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/class_request.h"
#include "core/json_reader.h"
#include "core/fit_query_builder.h"
#include "core/press_request.h"
#include "core/work_request.h"

namespace {

using Kind = JsonValue::Kind;

// The search of "find": {"min": MIN, "max": MAX[, "system": WORD][, "limit": N]
// [, "all_grades": true|false]}, read by the rules of --find SIZE MIN MAX
// --system WORD --limit N [--all-grades].
std::variant<ComputeRequest, FitQuery, UsageError> FindRequestOf(const JsonValue& size, const JsonValue& find) {
    if (find.Type != Kind::Object) return UsageError{"\"find\" is an object"};
    // Unknown names are refused before the required ones are looked up, so a misspelt "mx" is
    // reported by name and not as a missing "max".
    for (const auto& [name, value] : find.Members) {
        if (name != "min" && name != "max" && name != "system" && name != "limit" && name != "all_grades") {
            return UsageError{"unknown key \"" + name + "\" of \"find\""};
        }
    }
    const JsonValue* min = find.Find("min");
    const JsonValue* max = find.Find("max");
    const JsonValue* system = find.Find("system");
    const JsonValue* limit = find.Find("limit");
    if (min == nullptr || max == nullptr) return UsageError{"\"find\" needs \"min\" and \"max\""};
    // Both pointers are known to be non-null here, which the dereference relies on.
    for (const JsonValue* number : {min, max}) {
        if (number->Type != Kind::Number) return UsageError{"\"min\" and \"max\" are numbers"};
    }
    if (system != nullptr && system->Type != Kind::String) return UsageError{"\"system\" is a string"};
    if (limit != nullptr && limit->Type != Kind::Number) return UsageError{"\"limit\" is a number"};
    const JsonValue* allGrades = find.Find("all_grades");
    if (allGrades != nullptr && allGrades->Type != Kind::Bool) return UsageError{"\"all_grades\" is true or false"};
    // For size 40 with min 0.02 and max 0.05 the list is size=40, min=0.02, max=0.05, all text.
    // Optional keys are added only when given, which leaves the absent ones to the builder.
    InputValues inputs{{"size", size.Text}, {"min", min->Text}, {"max", max->Text}};
    if (system != nullptr) inputs.push_back({"system", system->Text});
    if (limit != nullptr) inputs.push_back({"limit", limit->Text});
    // The inputs hold text, so the boolean goes in as a word.
    if (allGrades != nullptr) inputs.push_back({"all_grades", allGrades->Bool ? "true" : "false"});
    auto built = BuildFitQuery(inputs);
    if (auto* error = std::get_if<FitQueryError>(&built)) return UsageError{error->Error.Message};
    return std::get<FitQuery>(std::move(built));
}

bool Declared(std::span<const InputDeclaration> inputs, std::string_view key) {
    for (const InputDeclaration& input : inputs) {
        if (input.Key == key) return true;
    }
    return false;
}

// A value of the fit at work as written: a number's text or a string's contents.
std::optional<UsageError> TakeWorkValue(const std::string& key, const JsonValue& value, InputValues& inputs) {
    if (value.Type != Kind::Number && value.Type != Kind::String) {
        return UsageError{"\"" + key + "\" is a number or a string"};
    }
    inputs.push_back({key, value.Text});
    return std::nullopt;
}

// Appends to the same flat list as the top-level work keys, so nothing in the list marks a value
// as coming from "press". Stops at the first bad member; the values taken before it stay in the
// list.
std::optional<UsageError> TakePress(const JsonValue& press, InputValues& inputs) {
    if (press.Type != Kind::Object) return UsageError{"\"press\" is an object"};
    for (const auto& [name, value] : press.Members) {
        if (!Declared(PressInputs(), name) && !Declared(LoadInputs(), name)) {
            return UsageError{"unknown key \"" + name + "\" of \"press\""};
        }
        if (auto error = TakeWorkValue(name, value, inputs)) return error;
    }
    return std::nullopt;
}

// The two pointers go together: both null for a plain request, both set when work keys are
// allowed, since press is written through without a check of its own.
std::variant<ComputeRequest, FitQuery, UsageError> RequestOf(std::string_view Line, InputValues* workInputs, bool* press) {
    auto document = ParseJson(Line);
    if (auto* error = std::get_if<JsonError>(&document)) return UsageError{error->Message};
    const JsonValue& object = std::get<JsonValue>(document);
    if (object.Type != Kind::Object) return UsageError{"a JSON request is an object"};
    for (const auto& [name, value] : object.Members) {
        // These three are only let through here and are checked after the loop, so {"sise": 50} is
        // answered with the unknown key, not with the missing size.
        if (name == "size" || name == "class" || name == "find") continue;
        // Without a list to fill, a work key such as "temp" falls through to the unknown-key error
        // below.
        if (workInputs != nullptr && Declared(WorkInputs(), name)) {
            if (auto error = TakeWorkValue(name, value, *workInputs)) return *error;
            continue;
        }
        if (workInputs != nullptr && name == "press") {
            *press = true;
            if (auto error = TakePress(value, *workInputs)) return *error;
            continue;
        }
        return UsageError{"unknown key \"" + name + "\""};
    }
    const JsonValue* size = object.Find("size");
    const JsonValue* classes = object.Find("class");
    const JsonValue* find = object.Find("find");
    if (size == nullptr) return UsageError{"a size is needed (\"size\")"};
    if (size->Type != Kind::Number && size->Type != Kind::String) {
        return UsageError{"\"size\" is a number or a string"};
    }
    // Tested before either branch, because the "find" branch returns at once and would otherwise
    // silently ignore a "class" given with it.
    if (find != nullptr && classes != nullptr) return UsageError{"\"class\" and \"find\" are two requests; give one"};
    if (find != nullptr) return FindRequestOf(*size, *find);
    if (classes == nullptr) return UsageError{"a class is needed (\"class\")"};
    if (classes->Type != Kind::String) return UsageError{"\"class\" is a string"};
    // An empty result means the class text was not recognised, and the message quotes it back.
    if (auto request = ClassRequest(size->Text, classes->Text)) return *request;
    return UsageError{"'" + classes->Text + "' is not a class, a fit (HOLE/SHAFT) or a general class"};
}

}  // namespace

std::variant<ComputeRequest, FitQuery, UsageError> RequestOfJsonLine(std::string_view Line) {
    return RequestOf(Line, nullptr, nullptr);
}

std::variant<ComputeRequest, FitQuery, UsageError> RequestOfJsonLine(std::string_view Line, InputValues& WorkInputs,
                                                                   bool& Press) {
    // Both outputs are reset first, so a caller can reuse them from line to line. After a
    // UsageError they may still hold what was read before the error.
    WorkInputs.clear();
    Press = false;
    return RequestOf(Line, &WorkInputs, &Press);
}
