#include "cli/json_request.h"

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/class_request.h"
#include "core/fit_query_builder.h"
#include "core/press_fit_filter.h"
#include "core/press_request.h"
#include "core/work_request.h"

namespace {

struct JsonNode {
    enum class Kind { Null, Boolean, Number, String, Object, Array } Type = Kind::Null;
    std::string Text;  // a string's value, a number as written, "true"/"false"
    // An object's members (and an array's values, with empty keys), in order.
    std::vector<std::string> Keys;
    std::vector<JsonNode> Values;
};

// A strict reader of one JSON value; what is not JSON is reported in one sentence.
class JsonReader {
public:
    explicit JsonReader(std::string_view text) : text_(text) {}

    std::variant<JsonNode, UsageError> Document() {
        JsonNode node;
        if (!Value(node, 0)) return UsageError{error_};
        SkipBlanks();
        if (pos_ != text_.size()) return UsageError{"the line goes on after its JSON object"};
        return node;
    }

private:
    // Deep enough for any request; deeper nesting is refused before it can exhaust the stack.
    static constexpr int MaxDepth = 8;

    bool Fail(std::string message) {
        error_ = std::move(message);
        return false;
    }
    void SkipBlanks() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\r' ||
                                       text_[pos_] == '\n')) {
            ++pos_;
        }
    }
    bool Take(char c) {
        SkipBlanks();
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    bool Literal(std::string_view word) {
        if (text_.substr(pos_, word.size()) != word) return false;
        pos_ += word.size();
        return true;
    }

    bool Value(JsonNode& node, int depth) {
        if (depth > MaxDepth) return Fail("the JSON object is nested too deeply");
        SkipBlanks();
        if (pos_ >= text_.size()) return Fail("the JSON object ends too early");
        const char c = text_[pos_];
        if (c == '{') return Object(node, depth);
        if (c == '[') return Array(node, depth);
        if (c == '"') {
            node.Type = JsonNode::Kind::String;
            return String(node.Text);
        }
        if (Literal("null")) return true;
        for (const char* word : {"true", "false"}) {
            if (Literal(word)) {
                node.Type = JsonNode::Kind::Boolean;
                node.Text = word;
                return true;
            }
        }
        return Number(node);
    }

    bool Object(JsonNode& node, int depth) {
        node.Type = JsonNode::Kind::Object;
        ++pos_;
        if (Take('}')) return true;
        do {
            SkipBlanks();
            std::string key;
            if (pos_ >= text_.size() || text_[pos_] != '"') return Fail("a key of the JSON object is not a string");
            if (!String(key)) return false;
            if (!Take(':')) return Fail("a ':' is missing after \"" + key + "\"");
            JsonNode value;
            if (!Value(value, depth + 1)) return false;
            for (const std::string& earlier : node.Keys) {
                if (earlier == key) return Fail("\"" + key + "\" is given twice");
            }
            node.Keys.push_back(std::move(key));
            node.Values.push_back(std::move(value));
        } while (Take(','));
        return Take('}') || Fail("a ',' or '}' is missing in the JSON object");
    }

    bool Array(JsonNode& node, int depth) {
        node.Type = JsonNode::Kind::Array;
        ++pos_;
        if (Take(']')) return true;
        do {
            JsonNode value;
            if (!Value(value, depth + 1)) return false;
            node.Keys.emplace_back();
            node.Values.push_back(std::move(value));
        } while (Take(','));
        return Take(']') || Fail("a ',' or ']' is missing in a JSON array");
    }

    static void AppendUtf8(std::string& out, std::uint32_t code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    bool Hex4(std::uint32_t& code) {
        if (text_.size() - pos_ < 4) return false;
        code = 0;
        for (int i = 0; i < 4; ++i) {
            const char h = text_[pos_++];
            const int digit = h >= '0' && h <= '9' ? h - '0'
                              : h >= 'a' && h <= 'f' ? h - 'a' + 10
                              : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                                     : -1;
            if (digit < 0) return false;
            code = code * 16 + static_cast<std::uint32_t>(digit);
        }
        return true;
    }

    bool String(std::string& out) {
        ++pos_;  // the opening quote
        while (pos_ < text_.size()) {
            const char c = text_[pos_++];
            if (c == '"') return true;
            if (static_cast<unsigned char>(c) < 0x20) return Fail("a JSON string holds a control character");
            if (c != '\\') {
                out += c;
                continue;
            }
            if (pos_ >= text_.size()) break;
            const char e = text_[pos_++];
            switch (e) {
                case '"': case '\\': case '/': out += e; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    std::uint32_t code = 0;
                    if (!Hex4(code)) return Fail("a \\u escape of a JSON string is not four hexadecimal digits");
                    if (code >= 0xD800 && code <= 0xDBFF) {
                        std::uint32_t low = 0;
                        if (!Literal("\\u") || !Hex4(low) || low < 0xDC00 || low > 0xDFFF) {
                            return Fail("a JSON string holds half a surrogate pair");
                        }
                        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    } else if (code >= 0xDC00 && code <= 0xDFFF) {
                        return Fail("a JSON string holds half a surrogate pair");
                    }
                    AppendUtf8(out, code);
                    break;
                }
                default: return Fail("a JSON string holds an unknown escape");
            }
        }
        return Fail("a JSON string is not closed");
    }

    bool Digits() {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
        return pos_ > start;
    }

    bool Number(JsonNode& node) {
        const std::size_t start = pos_;
        if (pos_ < text_.size() && text_[pos_] == '-') ++pos_;
        const std::size_t integer = pos_;
        if (!Digits()) return Fail("a value of the JSON object is not JSON");
        if (text_[integer] == '0' && pos_ - integer > 1) return Fail("a JSON number begins with 0");
        if (pos_ < text_.size() && text_[pos_] == '.') {
            ++pos_;
            if (!Digits()) return Fail("a JSON number has no digit after its point");
        }
        if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
            ++pos_;
            if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
            if (!Digits()) return Fail("a JSON number has no digit in its exponent");
        }
        node.Type = JsonNode::Kind::Number;
        node.Text = std::string(text_.substr(start, pos_ - start));
        return true;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::string error_;
};

const JsonNode* Member(const JsonNode& object, std::string_view key) {
    for (std::size_t i = 0; i < object.Keys.size(); ++i) {
        if (object.Keys[i] == key) return &object.Values[i];
    }
    return nullptr;
}

// The search of "find": {"min": MIN, "max": MAX[, "system": WORD][, "limit": N]},
// read by the rules of --find SIZE MIN MAX --system WORD --limit N.
std::variant<ComputeRequest, FitQuery, UsageError> FindRequestOf(const JsonNode& size, const JsonNode& find) {
    if (find.Type != JsonNode::Kind::Object) return UsageError{"\"find\" is an object"};
    for (const std::string& name : find.Keys) {
        if (name != "min" && name != "max" && name != "system" && name != "limit") {
            return UsageError{"unknown key \"" + name + "\" of \"find\""};
        }
    }
    const JsonNode* min = Member(find, "min");
    const JsonNode* max = Member(find, "max");
    const JsonNode* system = Member(find, "system");
    const JsonNode* limit = Member(find, "limit");
    if (min == nullptr || max == nullptr) return UsageError{"\"find\" needs \"min\" and \"max\""};
    for (const JsonNode* number : {min, max}) {
        if (number->Type != JsonNode::Kind::Number) return UsageError{"\"min\" and \"max\" are numbers"};
    }
    if (system != nullptr && system->Type != JsonNode::Kind::String) return UsageError{"\"system\" is a string"};
    if (limit != nullptr && limit->Type != JsonNode::Kind::Number) return UsageError{"\"limit\" is a number"};
    InputValues inputs{{"size", size.Text}, {"min", min->Text}, {"max", max->Text}};
    if (system != nullptr) inputs.push_back({"system", system->Text});
    if (limit != nullptr) inputs.push_back({"limit", limit->Text});
    auto built = BuildFitQuery(inputs);
    if (auto* error = std::get_if<FitQueryError>(&built)) return UsageError{error->Error.Message};
    return std::get<FitQuery>(std::move(built));
}

}  // namespace

namespace {

bool Declared(std::span<const InputDeclaration> inputs, std::string_view key) {
    for (const InputDeclaration& input : inputs) {
        if (input.Key == key) return true;
    }
    return false;
}

// A value of the fit at work as written: a number's text or a string's contents.
std::optional<UsageError> TakeWorkValue(const std::string& key, const JsonNode& value, InputValues& inputs) {
    if (value.Type != JsonNode::Kind::Number && value.Type != JsonNode::Kind::String) {
        return UsageError{"\"" + key + "\" is a number or a string"};
    }
    inputs.push_back({key, value.Text});
    return std::nullopt;
}

std::optional<UsageError> TakePress(const JsonNode& press, InputValues& inputs) {
    if (press.Type != JsonNode::Kind::Object) return UsageError{"\"press\" is an object"};
    for (std::size_t i = 0; i < press.Keys.size(); ++i) {
        const std::string& name = press.Keys[i];
        if (!Declared(PressInputs(), name) && !Declared(LoadInputs(), name)) {
            return UsageError{"unknown key \"" + name + "\" of \"press\""};
        }
        if (auto error = TakeWorkValue(name, press.Values[i], inputs)) return error;
    }
    return std::nullopt;
}

std::variant<ComputeRequest, FitQuery, UsageError> RequestOf(std::string_view Line, InputValues* workInputs, bool* press);

}  // namespace

std::variant<ComputeRequest, FitQuery, UsageError> RequestOfJsonLine(std::string_view Line) {
    return RequestOf(Line, nullptr, nullptr);
}

std::variant<ComputeRequest, FitQuery, UsageError> RequestOfJsonLine(std::string_view Line, InputValues& WorkInputs,
                                                                   bool& Press) {
    WorkInputs.clear();
    Press = false;
    return RequestOf(Line, &WorkInputs, &Press);
}

namespace {

std::variant<ComputeRequest, FitQuery, UsageError> RequestOf(std::string_view Line, InputValues* workInputs, bool* press) {
    auto document = JsonReader(Line).Document();
    if (auto* error = std::get_if<UsageError>(&document)) return *error;
    const JsonNode& object = std::get<JsonNode>(document);
    if (object.Type != JsonNode::Kind::Object) return UsageError{"a JSON request is an object"};
    for (std::size_t i = 0; i < object.Keys.size(); ++i) {
        const std::string& name = object.Keys[i];
        if (name == "size" || name == "class" || name == "find") continue;
        if (workInputs != nullptr && Declared(WorkInputs(), name)) {
            if (auto error = TakeWorkValue(name, object.Values[i], *workInputs)) return *error;
            continue;
        }
        if (workInputs != nullptr && name == "press") {
            *press = true;
            if (auto error = TakePress(object.Values[i], *workInputs)) return *error;
            continue;
        }
        return UsageError{"unknown key \"" + name + "\""};
    }
    const JsonNode* size = Member(object, "size");
    const JsonNode* classes = Member(object, "class");
    const JsonNode* find = Member(object, "find");
    if (size == nullptr) return UsageError{"a size is needed (\"size\")"};
    if (size->Type != JsonNode::Kind::Number && size->Type != JsonNode::Kind::String) {
        return UsageError{"\"size\" is a number or a string"};
    }
    if (find != nullptr && classes != nullptr) return UsageError{"\"class\" and \"find\" are two requests; give one"};
    if (find != nullptr) return FindRequestOf(*size, *find);
    if (classes == nullptr) return UsageError{"a class is needed (\"class\")"};
    if (classes->Type != JsonNode::Kind::String) return UsageError{"\"class\" is a string"};
    if (auto request = ClassRequest(size->Text, classes->Text)) return *request;
    return UsageError{"'" + classes->Text + "' is not a class, a fit (HOLE/SHAFT) or a general class"};
}

}  // namespace
