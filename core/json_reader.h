#pragma once
// The one JSON reader of the programs: batch lines, chain files, and the
// tests' reading of what the programs write. Strict (RFC 8259): one complete
// value, nothing but blanks after it; strings must be valid UTF-8 and their
// escapes sound (a lone surrogate is refused); a number keeps the text it was
// written with, so a size reaches the size rule digit for digit. A member name
// given twice in one object is refused, found in time linear in the members.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

struct JsonObjectMember;

struct JsonValue {
    enum class Kind { Null, Bool, Number, String, Array, Object };
    Kind Type = Kind::Null;
    bool Bool = false;
    std::string Text;  // a number as written ("0.050"), or a string's contents (UTF-8)
    std::vector<JsonValue> Items;           // an array's values
    std::vector<JsonObjectMember> Members;  // an object's members, as written

    // The member of that name, or none.
    const JsonValue* Find(std::string_view Name) const;
};

// A member of an object. Not a std::pair: a pair of a type still being
// defined is refused by some standard libraries, and a member holds a value.
struct JsonObjectMember {
    JsonObjectMember(std::string Name, JsonValue Value) : first(std::move(Name)), second(std::move(Value)) {}
    std::string first;   // the name
    JsonValue second;    // the value
};

// Why a text is not one JSON value: one sentence, and the byte offset it was found at.
struct JsonError {
    std::string Message;
    std::size_t Offset = 0;
};

// Nesting deeper than this is refused instead of read by recursion.
inline constexpr int JsonMaximumDepth = 64;

std::variant<JsonValue, JsonError> ParseJson(std::string_view Text);

// Whether Text is valid UTF-8 by the rule strings are read with
// (core/utf8_sequence.h: shortest forms, no surrogates, nothing beyond
// U+10FFFF): for texts that reach JSON from elsewhere, such as a CSV file's cells.
bool IsUtf8(std::string_view Text);
