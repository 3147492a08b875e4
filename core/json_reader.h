#pragma once
// The one JSON reader of the programs: batch lines, chain files, and the
// tests' reading of what the programs write. Strict (RFC 8259): one complete
// value, nothing but blanks after it; strings must be valid UTF-8 and their
// escapes sound (a lone surrogate is refused); a number keeps the text it was
// written with, so a size reaches the size rule digit for digit. A member name
// given twice in one object is refused, found in time linear in the members.
//
// The reader reads a text into a JsonDocument: every value once, in the order
// written, its number or string a view into the text (a string with an escape
// decoded into the document), so a line of a batch is read without a string
// or a vector of its own for each value. ParseJson gives the same values as a
// tree that owns its texts, for readers that keep them.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

enum class JsonKind { Null, Bool, Number, String, Array, Object };

struct JsonObjectMember;

struct JsonValue {
    using Kind = JsonKind;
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

// One value of a document, in the document's order: a container is followed
// by its values, End is the place after the last of them.
struct JsonNode {
    JsonKind Type = JsonKind::Null;
    bool Bool = false;
    std::uint32_t End = 0;    // the node after this value and everything in it
    std::uint32_t Count = 0;  // an array's items, an object's members
    std::string_view Name;    // a member's name; empty for an array's item and the document
    std::string_view Text;    // a number as written, a string's contents
};

class JsonDocument;

// A value of a document (as long as the document and the text it read live).
class JsonView {
public:
    JsonView() = default;
    JsonView(const JsonNode* Nodes, std::uint32_t Index) : nodes_(Nodes), index_(Index) {}

    // Whether this is a value: Find gives no value for a name no member has.
    explicit operator bool() const { return nodes_ != nullptr; }
    JsonKind Type() const { return Node().Type; }
    bool Bool() const { return Node().Bool; }
    std::string_view Text() const { return Node().Text; }
    // The member's name, for a member of an object.
    std::string_view Name() const { return Node().Name; }
    // An array's items, an object's members.
    std::size_t Size() const { return Node().Count; }

    // An array's items or an object's members, in the order written.
    class Iterator {
    public:
        Iterator(const JsonNode* Nodes, std::uint32_t Index) : nodes_(Nodes), index_(Index) {}
        JsonView operator*() const { return {nodes_, index_}; }
        Iterator& operator++() {
            index_ = nodes_[index_].End;
            return *this;
        }
        bool operator==(const Iterator& Other) const { return index_ == Other.index_; }

    private:
        const JsonNode* nodes_;
        std::uint32_t index_;
    };
    Iterator begin() const { return {nodes_, index_ + 1}; }
    Iterator end() const { return {nodes_, Node().End}; }

    // The member of that name of an object, or no value.
    JsonView Find(std::string_view Name) const;

private:
    const JsonNode& Node() const { return nodes_[index_]; }
    const JsonNode* nodes_ = nullptr;
    std::uint32_t index_ = 0;
};

// The values of one text. Reading another text into the same document reuses
// its storage; the views of the text read before are then no longer valid.
class JsonDocument {
public:
    JsonView Root() const { return {nodes_.data(), 0}; }

private:
    friend class JsonDocumentReader;
    std::vector<JsonNode> nodes_;
    std::deque<std::string> decoded_;  // the strings that held an escape
};

// Reads Text into Document; the error when it is not one JSON value (the
// document then holds nothing to read).
std::optional<JsonError> ReadJson(std::string_view Text, JsonDocument& Document);

// The value as a tree of its own.
JsonValue JsonValueOf(JsonView Value);

// Whether Text is valid UTF-8 by the rule strings are read with
// (core/utf8_sequence.h: shortest forms, no surrogates, nothing beyond
// U+10FFFF): for texts that reach JSON from elsewhere, such as a CSV file's cells.
bool IsUtf8(std::string_view Text);
