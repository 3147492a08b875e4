#pragma once
// What pasmir-calc writes, read back by the programs' one JSON reader
// (core/json_reader.h) and held for the tests' convenience: members by name,
// their order as written, numbers also as doubles. Raises std::runtime_error
// on anything that is not one complete JSON value, and on a boolean, which
// pasmir-calc never writes.
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace written_json {

struct JsonValue {
    enum class Kind { Null, Number, String, Object, Array } Type = Kind::Null;
    double Number = 0.0;
    std::string Text;  // the string, or the number as written
    std::map<std::string, std::shared_ptr<JsonValue>> Members;
    std::vector<std::string> Order;  // member names as written
    std::vector<JsonValue> Items;    // an array's values

    const JsonValue& operator[](const std::string& name) const {
        const auto it = Members.find(name);
        if (it == Members.end()) throw std::runtime_error("no member " + name);
        return *it->second;
    }
    bool Has(const std::string& name) const { return Members.count(name) != 0; }
};

JsonValue ParseJson(std::string_view text);

}  // namespace written_json

// The reader's own JsonValue and ParseJson are the global ones of
// core/json_reader.h; a test that reads what the program wrote uses these.
#ifndef PASMIR_WRITTEN_JSON_ONLY
using written_json::JsonValue;
using written_json::ParseJson;
#endif
