/*
 * Parses text with the core reader, then copies its tree recursively into the tests' own value
 * type; a parse error or a boolean becomes std::runtime_error. The macro keeps the tests' header
 * from putting its names in the global scope, where they would clash with the core's.
 */
#define PASMIR_WRITTEN_JSON_ONLY
#include "cli/json_reader.h"

#include <charconv>
#include <variant>

#include "core/json_reader.h"

namespace written_json {

namespace {

JsonValue Held(const ::JsonValue& value) {
    JsonValue held;
    switch (value.Type) {
        // A fresh JsonValue is already Null.
        case ::JsonValue::Kind::Null: break;
        case ::JsonValue::Kind::Bool: throw std::runtime_error("JSON: a boolean, which pasmir-calc never writes");
        case ::JsonValue::Kind::Number:
            held.Type = JsonValue::Kind::Number;
            held.Text = value.Text;
            // Reads a decimal point whatever the locale. Number may round, Text does not:
            // 50.0000000000000001 gives 50.0 here.
            std::from_chars(held.Text.data(), held.Text.data() + held.Text.size(), held.Number);
            break;
        case ::JsonValue::Kind::String:
            held.Type = JsonValue::Kind::String;
            held.Text = value.Text;
            break;
        case ::JsonValue::Kind::Array:
            held.Type = JsonValue::Kind::Array;
            for (const ::JsonValue& item : value.Items) held.Items.push_back(Held(item));
            break;
        case ::JsonValue::Kind::Object:
            held.Type = JsonValue::Kind::Object;
            for (const auto& [name, member] : value.Members) {
                held.Members[name] = std::make_shared<JsonValue>(Held(member));
                // Members sorts by name, so only Order shows that "size" was written before
                // "class".
                held.Order.push_back(name);
            }
            break;
    }
    return held;
}

}  // namespace

JsonValue ParseJson(std::string_view text) {
    const auto read = ::ParseJson(text);
    if (const auto* error = std::get_if<::JsonError>(&read)) {
        throw std::runtime_error("JSON: " + error->Message + " at " + std::to_string(error->Offset));
    }
    return Held(std::get<::JsonValue>(read));
}

}  // namespace written_json
