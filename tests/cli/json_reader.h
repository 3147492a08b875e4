#pragma once
// A small strict JSON reader for what pasmir-calc writes: objects, strings,
// numbers, arrays and null (literals other than null are refused). Raises
// std::runtime_error on anything that is not one complete JSON value.
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct JsonValue {
    enum class Kind { Null, Number, String, Object, Array } Type = Kind::Null;
    double Number = 0.0;
    std::string Text;  // the string, or the number as written
    std::map<std::string, std::shared_ptr<JsonValue>> Members;
    std::vector<std::string> Order;  // member names as written
    std::vector<std::shared_ptr<JsonValue>> Items;  // of an array

    const JsonValue& operator[](const std::string& name) const {
        const auto it = Members.find(name);
        if (it == Members.end()) throw std::runtime_error("no member " + name);
        return *it->second;
    }
    bool Has(const std::string& name) const { return Members.count(name) != 0; }
};

JsonValue ParseJson(std::string_view text);
