#include "core/json_reader.h"

#include "core/utf8_sequence.h"

#include <cstdint>
#include <string>
#include <unordered_set>

const JsonValue* JsonValue::Find(std::string_view Name) const {
    for (const auto& [Key, Value] : Members)
        if (Key == Name) return &Value;
    return nullptr;
}

namespace {

// The sentences are those pasmir-calc's batch has always answered with, so a
// batch line's error reads the same whichever reader found it.

// Thrown inside the reader only; ParseJson turns it into its answer.
struct Refusal {
    std::string Message;
    std::size_t Offset;
};

// The length of the well-formed UTF-8 sequence at Start, by the programs' one
// rule (core/utf8_sequence.h); 0 when the bytes there are none.
std::size_t Utf8SequenceLength(std::string_view Text, std::size_t Start) {
    std::uint32_t codePoint = 0;
    return Utf8SequenceAt(Text.substr(Start), codePoint);
}

// Up to this many members an object's names are compared one by one.
constexpr std::size_t SmallObject = 16;

class Reader {
public:
    explicit Reader(std::string_view Text) : Text_(Text) {}

    JsonValue Document() {
        SkipBlanks();
        JsonValue Value = ReadValue(0);
        SkipBlanks();
        if (Position_ != Text_.size()) Refuse("the text goes on after its JSON value");
        return Value;
    }

private:
    std::string_view Text_;
    std::size_t Position_ = 0;

    [[noreturn]] void Refuse(std::string Message) const { throw Refusal{std::move(Message), Position_}; }
    [[noreturn]] void RefuseAt(std::size_t Offset, std::string Message) const {
        throw Refusal{std::move(Message), Offset};
    }

    bool AtEnd() const { return Position_ >= Text_.size(); }
    char Peek() const { return AtEnd() ? '\0' : Text_[Position_]; }

    // RFC 8259 allows only space, tab, line feed and carriage return between tokens.
    void SkipBlanks() {
        while (!AtEnd()) {
            const char C = Text_[Position_];
            if (C != ' ' && C != '\t' && C != '\n' && C != '\r') break;
            ++Position_;
        }
    }

    // The message is made only when it is needed.
    template <class Message>
    void Expect(char C, Message&& Make) {
        if (Peek() != C) Refuse(Make());
        ++Position_;
    }

    JsonValue ReadValue(int Depth) {
        if (AtEnd()) Refuse("the JSON object ends too early");
        switch (Peek()) {
            case '{': return ReadObject(Depth + 1);
            case '[': return ReadArray(Depth + 1);
            case '"': {
                JsonValue Value;
                Value.Type = JsonValue::Kind::String;
                Value.Text = ReadString();
                return Value;
            }
            case 't': return ReadWord("true", JsonValue::Kind::Bool, true);
            case 'f': return ReadWord("false", JsonValue::Kind::Bool, false);
            case 'n': return ReadWord("null", JsonValue::Kind::Null, false);
            default:
                if (Peek() == '-' || (Peek() >= '0' && Peek() <= '9')) return ReadNumber();
                Refuse("a value of the JSON object is not JSON");
        }
    }

    JsonValue ReadWord(std::string_view Word, JsonValue::Kind Type, bool Truth) {
        if (Text_.substr(Position_, Word.size()) != Word)
            Refuse("a value of the JSON object is not JSON");
        Position_ += Word.size();
        JsonValue Value;
        Value.Type = Type;
        Value.Bool = Truth;
        return Value;
    }

    static bool IsDigit(char C) { return C >= '0' && C <= '9'; }

    // number = [ minus ] int [ frac ] [ exp ]; int = zero / ( digit1-9 *DIGIT )
    JsonValue ReadNumber() {
        const std::size_t Start = Position_;
        if (Peek() == '-') ++Position_;
        if (Peek() == '0') {
            ++Position_;
            if (IsDigit(Peek())) Refuse("a JSON number begins with 0");
        } else if (IsDigit(Peek())) {
            while (IsDigit(Peek())) ++Position_;
        } else {
            Refuse("a value of the JSON object is not JSON");
        }
        if (Peek() == '.') {
            ++Position_;
            if (!IsDigit(Peek())) Refuse("a JSON number has no digit after its point");
            while (IsDigit(Peek())) ++Position_;
        }
        if (Peek() == 'e' || Peek() == 'E') {
            ++Position_;
            if (Peek() == '+' || Peek() == '-') ++Position_;
            if (!IsDigit(Peek())) Refuse("a JSON number has no digit in its exponent");
            while (IsDigit(Peek())) ++Position_;
        }
        JsonValue Value;
        Value.Type = JsonValue::Kind::Number;
        Value.Text = std::string(Text_.substr(Start, Position_ - Start));
        return Value;
    }

    int HexDigit() {
        const char C = Peek();
        int Digit = -1;
        if (C >= '0' && C <= '9') Digit = C - '0';
        else if (C >= 'a' && C <= 'f') Digit = C - 'a' + 10;
        else if (C >= 'A' && C <= 'F') Digit = C - 'A' + 10;
        if (Digit < 0) Refuse("a \\u escape of a JSON string is not four hexadecimal digits");
        ++Position_;
        return Digit;
    }

    // After "\u": four hex digits.
    std::uint32_t ReadHex4() {
        std::uint32_t Unit = 0;
        for (int I = 0; I < 4; ++I) Unit = Unit * 16 + static_cast<std::uint32_t>(HexDigit());
        return Unit;
    }

    static void AppendUtf8(std::string& Out, std::uint32_t Code) {
        if (Code < 0x80) {
            Out += static_cast<char>(Code);
        } else if (Code < 0x800) {
            Out += static_cast<char>(0xC0 | (Code >> 6));
            Out += static_cast<char>(0x80 | (Code & 0x3F));
        } else if (Code < 0x10000) {
            Out += static_cast<char>(0xE0 | (Code >> 12));
            Out += static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
            Out += static_cast<char>(0x80 | (Code & 0x3F));
        } else {
            Out += static_cast<char>(0xF0 | (Code >> 18));
            Out += static_cast<char>(0x80 | ((Code >> 12) & 0x3F));
            Out += static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
            Out += static_cast<char>(0x80 | (Code & 0x3F));
        }
    }

    // The position is at the backslash.
    void ReadEscape(std::string& Out) {
        const std::size_t Start = Position_;
        ++Position_;
        if (AtEnd()) Refuse("a JSON string is not closed");
        const char C = Text_[Position_++];
        switch (C) {
            case '"': Out += '"'; return;
            case '\\': Out += '\\'; return;
            case '/': Out += '/'; return;
            case 'b': Out += '\b'; return;
            case 'f': Out += '\f'; return;
            case 'n': Out += '\n'; return;
            case 'r': Out += '\r'; return;
            case 't': Out += '\t'; return;
            case 'u': break;
            default: RefuseAt(Start, "a JSON string holds an unknown escape");
        }
        std::uint32_t Code = ReadHex4();
        if (Code >= 0xDC00 && Code <= 0xDFFF) RefuseAt(Start, "a JSON string holds half a surrogate pair");
        if (Code >= 0xD800 && Code <= 0xDBFF) {
            if (Text_.substr(Position_, 2) != "\\u")
                RefuseAt(Start, "a JSON string holds half a surrogate pair");
            Position_ += 2;
            const std::uint32_t Low = ReadHex4();
            if (Low < 0xDC00 || Low > 0xDFFF)
                RefuseAt(Start, "a JSON string holds half a surrogate pair");
            Code = 0x10000 + ((Code - 0xD800) << 10) + (Low - 0xDC00);
        }
        AppendUtf8(Out, Code);
    }

    void CopyMultibyte(std::string& Out) {
        const std::size_t Length = Utf8SequenceLength(Text_, Position_);
        if (Length == 0) Refuse("a JSON string is not valid UTF-8");
        Out.append(Text_.substr(Position_, Length));
        Position_ += Length;
    }

    std::string ReadString() {
        const std::size_t Start = Position_;
        ++Position_;  // the opening quote
        std::string Out;
        for (;;) {
            if (AtEnd()) RefuseAt(Start, "a JSON string is not closed");
            const unsigned char C = static_cast<unsigned char>(Text_[Position_]);
            if (C == '"') {
                ++Position_;
                return Out;
            }
            if (C == '\\') {
                ReadEscape(Out);
            } else if (C < 0x20) {
                Refuse("a JSON string holds a control character");
            } else if (C < 0x80) {
                // A run of plain characters at once.
                std::size_t End = Position_ + 1;
                while (End < Text_.size()) {
                    const unsigned char D = static_cast<unsigned char>(Text_[End]);
                    if (D == '"' || D == '\\' || D < 0x20 || D >= 0x80) break;
                    ++End;
                }
                Out.append(Text_.data() + Position_, End - Position_);
                Position_ = End;
            } else {
                CopyMultibyte(Out);
            }
        }
    }

    void CheckDepth(int Depth) const {
        if (Depth > JsonMaximumDepth)
            Refuse("the JSON object is nested too deeply");
    }

    JsonValue ReadArray(int Depth) {
        CheckDepth(Depth);
        ++Position_;
        JsonValue Value;
        Value.Type = JsonValue::Kind::Array;
        Value.Items.reserve(8);
        SkipBlanks();
        if (Peek() == ']') {
            ++Position_;
            return Value;
        }
        for (;;) {
            SkipBlanks();
            Value.Items.push_back(ReadValue(Depth));
            SkipBlanks();
            if (Peek() == ',') {
                ++Position_;
                continue;
            }
            Expect(']', [&] {
                return std::string(AtEnd() ? "the JSON object ends too early" : "a ',' or ']' is missing in a JSON array");
            });
            return Value;
        }
    }

    JsonValue ReadObject(int Depth) {
        CheckDepth(Depth);
        ++Position_;
        JsonValue Value;
        Value.Type = JsonValue::Kind::Object;
        Value.Members.reserve(8);
        SkipBlanks();
        if (Peek() == '}') {
            ++Position_;
            return Value;
        }
        // Names seen so far: a small object compares with its few members, a
        // larger one looks its names up in a hash set, so the check stays
        // linear in the members.
        std::unordered_set<std::string> Names;
        for (;;) {
            SkipBlanks();
            if (Peek() != '"') Refuse(AtEnd() ? "the JSON object ends too early" : "a key of the JSON object is not a string");
            const std::size_t NameOffset = Position_;
            std::string Name = ReadString();
            bool Twice = false;
            if (Value.Members.size() < SmallObject) {
                for (const auto& Member : Value.Members) Twice = Twice || Member.first == Name;
            } else {
                if (Names.empty())
                    for (const auto& Member : Value.Members) Names.insert(Member.first);
                Twice = !Names.insert(Name).second;
            }
            if (Twice) RefuseAt(NameOffset, "\"" + Name + "\" is given twice");
            SkipBlanks();
            Expect(':', [&] { return "a ':' is missing after \"" + Name + "\""; });
            SkipBlanks();
            Value.Members.emplace_back(std::move(Name), ReadValue(Depth));
            SkipBlanks();
            if (Peek() == ',') {
                ++Position_;
                continue;
            }
            Expect('}', [&] {
                return std::string(AtEnd() ? "the JSON object ends too early"
                                           : "a ',' or '}' is missing in the JSON object");
            });
            return Value;
        }
    }
};

}  // namespace

std::variant<JsonValue, JsonError> ParseJson(std::string_view Text) {
    try {
        return Reader(Text).Document();
    } catch (const Refusal& R) {
        return JsonError{R.Message, R.Offset};
    }
}

bool IsUtf8(std::string_view Text) {
    for (std::size_t i = 0; i < Text.size();) {
        if (static_cast<unsigned char>(Text[i]) < 0x80) {
            ++i;
            continue;
        }
        const std::size_t length = Utf8SequenceLength(Text, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}
