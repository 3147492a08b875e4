#include "cli/json_request.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/class_request.h"
#include "core/json_reader.h"
#include "core/fit_query_builder.h"

namespace {

using Kind = JsonValue::Kind;

// The search of "find": {"min": MIN, "max": MAX[, "system": WORD][, "limit": N]
// [, "all_grades": true|false]}, read by the rules of --find SIZE MIN MAX
// --system WORD --limit N [--all-grades].
std::variant<ComputeRequest, FitQuery, UsageError> FindRequestOf(const JsonValue& size, const JsonValue& find) {
    if (find.Type != Kind::Object) return UsageError{"\"find\" is an object"};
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
    for (const JsonValue* number : {min, max}) {
        if (number->Type != Kind::Number) return UsageError{"\"min\" and \"max\" are numbers"};
    }
    if (system != nullptr && system->Type != Kind::String) return UsageError{"\"system\" is a string"};
    if (limit != nullptr && limit->Type != Kind::Number) return UsageError{"\"limit\" is a number"};
    const JsonValue* allGrades = find.Find("all_grades");
    if (allGrades != nullptr && allGrades->Type != Kind::Bool) return UsageError{"\"all_grades\" is true or false"};
    InputValues inputs{{"size", size.Text}, {"min", min->Text}, {"max", max->Text}};
    if (system != nullptr) inputs.push_back({"system", system->Text});
    if (limit != nullptr) inputs.push_back({"limit", limit->Text});
    if (allGrades != nullptr) inputs.push_back({"all_grades", allGrades->Bool ? "true" : "false"});
    auto built = BuildFitQuery(inputs);
    if (auto* error = std::get_if<FitQueryError>(&built)) return UsageError{error->Error.Message};
    return std::get<FitQuery>(std::move(built));
}

}  // namespace

std::variant<ComputeRequest, FitQuery, UsageError> RequestOfJsonLine(std::string_view Line) {
    auto document = ParseJson(Line);
    if (auto* error = std::get_if<JsonError>(&document)) return UsageError{error->Message};
    const JsonValue& object = std::get<JsonValue>(document);
    if (object.Type != Kind::Object) return UsageError{"a JSON request is an object"};
    for (const auto& [name, value] : object.Members) {
        if (name != "size" && name != "class" && name != "find") return UsageError{"unknown key \"" + name + "\""};
    }
    const JsonValue* size = object.Find("size");
    const JsonValue* classes = object.Find("class");
    const JsonValue* find = object.Find("find");
    if (size == nullptr) return UsageError{"a size is needed (\"size\")"};
    if (size->Type != Kind::Number && size->Type != Kind::String) {
        return UsageError{"\"size\" is a number or a string"};
    }
    if (find != nullptr && classes != nullptr) return UsageError{"\"class\" and \"find\" are two requests; give one"};
    if (find != nullptr) return FindRequestOf(*size, *find);
    if (classes == nullptr) return UsageError{"a class is needed (\"class\")"};
    if (classes->Type != Kind::String) return UsageError{"\"class\" is a string"};
    if (auto request = ClassRequest(size->Text, classes->Text)) return *request;
    return UsageError{"'" + classes->Text + "' is not a class, a fit (HOLE/SHAFT) or a general class"};
}
