/*
 * Parses one JSON text by recursive descent into a tree of JsonValue nodes. ParseJson builds a
 * Reader for the call and asks it for the whole document. Value looks at the next character and
 * hands over to the object, array, string or number method, and the first two call Value again for
 * what they contain. The methods share one position that only moves forward, and an error leaves
 * by exception with that position in its message.
 */
#include "cli/json_reader.h"

#include <cctype>
#include <charconv>

namespace {

class Reader {
public:
    // Keeps a view and not a copy, so the text must outlive the Reader. The values returned own
    // their strings and may outlive both.
    explicit Reader(std::string_view text) : text_(text) {}

    JsonValue Document() {
        JsonValue value = Value();
        SkipSpace();
        if (pos_ != text_.size()) Fail("text after the value");
        return value;
    }

private:
    [[noreturn]] void Fail(const std::string& what) const {
        throw std::runtime_error("JSON: " + what + " at " + std::to_string(pos_));
    }
    void SkipSpace() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\n' || text_[pos_] == '\t' ||
                                       text_[pos_] == '\r'))
            ++pos_;
    }
    char Peek() {
        SkipSpace();
        if (pos_ >= text_.size()) Fail("unexpected end");
        return text_[pos_];
    }
    void Expect(char c) {
        if (Peek() != c) Fail(std::string("expected ") + c);
        ++pos_;
    }

    JsonValue Value() {
        const char c = Peek();
        if (c == '{') return Object();
        if (c == '[') return Array();
        if (c == '"') {
            JsonValue v;
            v.Type = JsonValue::Kind::String;
            v.Text = String();
            return v;
        }
        if (text_.substr(pos_, 4) == "null") {
            pos_ += 4;
            return {};
        }
        // Anything else is tried as a number, so true stops here with "bad number".
        return NumberValue();
    }

    JsonValue Object() {
        Expect('{');
        JsonValue v;
        v.Type = JsonValue::Kind::Object;
        if (Peek() == '}') {
            ++pos_;
            return v;
        }
        for (;;) {
            if (Peek() != '"') Fail("expected a member name");
            const std::string name = String();
            Expect(':');
            // Checked before the assignment below, which would otherwise replace the first value
            // while Order received the name twice.
            if (v.Has(name)) Fail("member twice: " + name);
            v.Members[name] = std::make_shared<JsonValue>(Value());
            v.Order.push_back(name);
            if (Peek() == ',') {
                // After a comma the loop demands another name, so {"a":1,} is refused at the
                // closing brace.
                ++pos_;
                continue;
            }
            Expect('}');
            return v;
        }
    }

    JsonValue Array() {
        Expect('[');
        JsonValue v;
        v.Type = JsonValue::Kind::Array;
        if (Peek() == ']') {
            ++pos_;
            return v;
        }
        for (;;) {
            v.Items.push_back(std::make_shared<JsonValue>(Value()));
            if (Peek() == ',') {
                ++pos_;
                continue;
            }
            Expect(']');
            return v;
        }
    }

    std::string String() {
        Expect('"');
        std::string s;
        // Reads text_ directly because Peek would skip the spaces that belong to the string. If
        // the text ends first, the Expect after the loop reports it.
        while (pos_ < text_.size() && text_[pos_] != '"') {
            char c = text_[pos_++];
            if (static_cast<unsigned char>(c) < 0x20) Fail("control character in a string");
            if (c == '\\') {
                if (pos_ >= text_.size()) Fail("cut escape");
                c = text_[pos_++];
                if (c != '"' && c != '\\' && c != '/') Fail("escape not used by the writer");
            }
            s += c;
        }
        Expect('"');
        return s;
    }

    // The grammar of a JSON number, strictly: -?(0|[1-9]\d*)(\.\d+)?([eE][+-]?\d+)?
    JsonValue NumberValue() {
        const std::size_t start = pos_;
        auto digits = [&] {
            const std::size_t from = pos_;
            while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) ++pos_;
            return pos_ - from;
        };
        if (pos_ < text_.size() && text_[pos_] == '-') ++pos_;
        const std::size_t intStart = pos_;
        const std::size_t intDigits = digits();
        // A lone 0 has one digit and passes; 050 has three digits beginning with 0 and fails, as
        // does a minus sign without digits.
        if (intDigits == 0 || (intDigits > 1 && text_[intStart] == '0')) Fail("bad number");
        if (pos_ < text_.size() && text_[pos_] == '.') {
            ++pos_;
            if (digits() == 0) Fail("bad fraction");
        }
        if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
            ++pos_;
            if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
            if (digits() == 0) Fail("bad exponent");
        }
        JsonValue v;
        v.Type = JsonValue::Kind::Number;
        // The spelling is kept beside the converted value, so that tests can tell 0.050 from 0.05.
        v.Text = std::string(text_.substr(start, pos_ - start));
        std::from_chars(v.Text.data(), v.Text.data() + v.Text.size(), v.Number);
        return v;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace

JsonValue ParseJson(std::string_view text) { return Reader(text).Document(); }
