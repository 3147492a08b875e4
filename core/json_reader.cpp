#include "core/json_reader.h"

#include "core/utf8_sequence.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>

const JsonValue* JsonValue::Find(std::string_view Name) const {
    for (const auto& [Key, Value] : Members)
        if (Key == Name) return &Value;
    return nullptr;
}

JsonView JsonView::Find(std::string_view Name) const {
    if (Type() != JsonKind::Object) return {};
    for (const JsonView Member : *this)
        if (Member.Name() == Name) return Member;
    return {};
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

// Two names compared byte by byte: the names of a request are a few letters,
// shorter than the call of a library comparison.
bool SameName(std::string_view A, std::string_view B) {
    if (A.size() != B.size()) return false;
    for (std::size_t I = 0; I < A.size(); ++I)
        if (A[I] != B[I]) return false;
    return true;
}

// One of 64 bits for a name: names that differ mostly have different ones.
std::uint64_t MarkOf(std::string_view Name) {
    std::size_t Mix = Name.size();
    if (!Name.empty()) Mix += 7 * static_cast<unsigned char>(Name.front()) + 13 * static_cast<unsigned char>(Name.back());
    return std::uint64_t{1} << (Mix & 63);
}

// The bytes that end a string's run of plain characters: the quote, the
// backslash, a control character, a byte of a multibyte character.
constexpr auto EndsPlainRun = [] {
    std::array<bool, 256> Ends{};
    for (int Byte = 0; Byte < 256; ++Byte) Ends[Byte] = Byte == '"' || Byte == '\\' || Byte < 0x20 || Byte >= 0x80;
    return Ends;
}();

// How many of the eight bytes at Bytes go on a string's plain run, 8 for all:
// the bytes are tested at once, one bit each, and the lowest set bit is the
// first byte that ends the run (a test of a zero byte or of a byte below
// 0x20 may also set bits above a byte it found, never below).
unsigned PlainBytes(const char* Bytes) {
    std::uint64_t Word = 0;
    std::memcpy(&Word, Bytes, sizeof Word);
    if constexpr (std::endian::native == std::endian::big) Word = __builtin_bswap64(Word);  // the first byte lowest
    constexpr std::uint64_t Ones = 0x0101010101010101ULL, High = 0x8080808080808080ULL;
    const auto Zero = [&](std::uint64_t V) { return (V - Ones) & ~V & High; };
    const std::uint64_t Ends = (Word & High) | ((Word - 0x20 * Ones) & ~Word & High) | Zero(Word ^ ('"' * Ones)) |
                               Zero(Word ^ ('\\' * Ones));
    return Ends == 0 ? 8 : static_cast<unsigned>(__builtin_ctzll(Ends)) / 8;
}

// Up to this many members an object's names are compared one by one.
constexpr std::size_t SmallObject = 16;

}  // namespace

// Reads into a document: each value appends its node, a container its node
// first and then its values'.
class JsonDocumentReader {
public:
    JsonDocumentReader(std::string_view Text, JsonDocument& Document)
        : Text_(Text), Nodes_(Document.nodes_), Decoded_(Document.decoded_) {
        Nodes_.clear();
        Decoded_.clear();
    }

    void Document() {
        SkipBlanks();
        ReadValue(0, {});
        SkipBlanks();
        if (Position_ != Text_.size()) Refuse("the text goes on after its JSON value");
    }

private:
    std::string_view Text_;
    std::size_t Position_ = 0;
    std::vector<JsonNode>& Nodes_;
    std::deque<std::string>& Decoded_;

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
            // Every blank is at most a space: the common case is told by one comparison.
            if (static_cast<unsigned char>(C) > ' ' || (C != ' ' && C != '\t' && C != '\n' && C != '\r')) break;
            ++Position_;
        }
    }

    // The message is made only when it is needed.
    template <class Message>
    void Expect(char C, Message&& Make) {
        if (Peek() != C) Refuse(Make());
        ++Position_;
    }

    // A value without values inside it.
    void Leaf(JsonKind Type, std::string_view Name, std::string_view Text, bool Truth = false) {
        Nodes_.push_back(JsonNode{Type, Truth, static_cast<std::uint32_t>(Nodes_.size() + 1), 0, Name, Text});
    }

    void ReadValue(int Depth, std::string_view Name) {
        if (AtEnd()) Refuse("the JSON object ends too early");
        switch (Peek()) {
            case '{': return ReadObject(Depth + 1, Name);
            case '[': return ReadArray(Depth + 1, Name);
            case '"': return Leaf(JsonKind::String, Name, ReadString());
            case 't': return ReadWord("true", JsonKind::Bool, true, Name);
            case 'f': return ReadWord("false", JsonKind::Bool, false, Name);
            case 'n': return ReadWord("null", JsonKind::Null, false, Name);
            default:
                if (Peek() == '-' || (Peek() >= '0' && Peek() <= '9')) return Leaf(JsonKind::Number, Name, ReadNumber());
                Refuse("a value of the JSON object is not JSON");
        }
    }

    void ReadWord(std::string_view Word, JsonKind Type, bool Truth, std::string_view Name) {
        if (Text_.substr(Position_, Word.size()) != Word)
            Refuse("a value of the JSON object is not JSON");
        Position_ += Word.size();
        Leaf(Type, Name, {}, Truth);
    }

    static bool IsDigit(char C) { return C >= '0' && C <= '9'; }

    // number = [ minus ] int [ frac ] [ exp ]; int = zero / ( digit1-9 *DIGIT )
    std::string_view ReadNumber() {
        const std::size_t Start = Position_;
        const char* const Text = Text_.data();
        const std::size_t Size = Text_.size();
        const auto Digits = [&] {
            while (Position_ < Size && IsDigit(Text[Position_])) ++Position_;
        };
        if (Peek() == '-') ++Position_;
        if (Peek() == '0') {
            ++Position_;
            if (IsDigit(Peek())) Refuse("a JSON number begins with 0");
        } else if (IsDigit(Peek())) {
            Digits();
        } else {
            Refuse("a value of the JSON object is not JSON");
        }
        if (Peek() == '.') {
            ++Position_;
            if (!IsDigit(Peek())) Refuse("a JSON number has no digit after its point");
            Digits();
        }
        if (Peek() == 'e' || Peek() == 'E') {
            ++Position_;
            if (Peek() == '+' || Peek() == '-') ++Position_;
            if (!IsDigit(Peek())) Refuse("a JSON number has no digit in its exponent");
            Digits();
        }
        return Text_.substr(Start, Position_ - Start);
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

    // The string's contents: a view into the text while no escape is met, and
    // from the first escape on a string of the document's.
    std::string_view ReadString() {
        const std::size_t Start = Position_;
        ++Position_;  // the opening quote
        std::string* Out = nullptr;
        for (;;) {
            if (AtEnd()) RefuseAt(Start, "a JSON string is not closed");
            const unsigned char C = static_cast<unsigned char>(Text_[Position_]);
            if (C == '"') {
                ++Position_;
                if (Out) return *Out;
                return Text_.substr(Start + 1, Position_ - Start - 2);
            }
            if (C == '\\') {
                if (!Out) Out = &Decoded_.emplace_back(Text_.substr(Start + 1, Position_ - Start - 1));
                ReadEscape(*Out);
            } else if (C < 0x20) {
                Refuse("a JSON string holds a control character");
            } else if (C < 0x80) {
                // A run of plain characters at once.
                std::size_t End = Position_ + 1;
                for (;;) {
                    if (End + 8 > Text_.size()) {
                        while (End < Text_.size() && !EndsPlainRun[static_cast<unsigned char>(Text_[End])]) ++End;
                        break;
                    }
                    const unsigned Plain = PlainBytes(Text_.data() + End);
                    End += Plain;
                    if (Plain < 8) break;
                }
                if (Out) Out->append(Text_.data() + Position_, End - Position_);
                Position_ = End;
            } else {
                const std::size_t Length = Utf8SequenceLength(Text_, Position_);
                if (Length == 0) Refuse("a JSON string is not valid UTF-8");
                if (Out) Out->append(Text_.substr(Position_, Length));
                Position_ += Length;
            }
        }
    }

    void CheckDepth(int Depth) const {
        if (Depth > JsonMaximumDepth)
            Refuse("the JSON object is nested too deeply");
    }

    // The container's node, its values read after it.
    std::uint32_t Open(JsonKind Type, std::string_view Name) {
        const auto Index = static_cast<std::uint32_t>(Nodes_.size());
        JsonNode& Node = Nodes_.emplace_back();
        Node.Type = Type;
        Node.Name = Name;
        return Index;
    }
    void Close(std::uint32_t Index, std::uint32_t Count) {
        Nodes_[Index].Count = Count;
        Nodes_[Index].End = static_cast<std::uint32_t>(Nodes_.size());
    }

    void ReadArray(int Depth, std::string_view Name) {
        CheckDepth(Depth);
        ++Position_;
        const std::uint32_t Index = Open(JsonKind::Array, Name);
        std::uint32_t Count = 0;
        SkipBlanks();
        if (Peek() == ']') {
            ++Position_;
            return Close(Index, Count);
        }
        for (;;) {
            SkipBlanks();
            ReadValue(Depth, {});
            ++Count;
            SkipBlanks();
            if (Peek() == ',') {
                ++Position_;
                continue;
            }
            Expect(']', [&] {
                return std::string(AtEnd() ? "the JSON object ends too early" : "a ',' or ']' is missing in a JSON array");
            });
            return Close(Index, Count);
        }
    }

    void ReadObject(int Depth, std::string_view OwnName) {
        CheckDepth(Depth);
        ++Position_;
        const std::uint32_t Index = Open(JsonKind::Object, OwnName);
        std::uint32_t Count = 0;
        SkipBlanks();
        if (Peek() == '}') {
            ++Position_;
            return Close(Index, Count);
        }
        // Names seen so far: a small object compares with its few members, a
        // larger one looks its names up in a hash set, so the check stays
        // linear in the members.
        // A name is compared only with those of the same mark (one of 64 bits
        // from its length and its first and last bytes), which few share.
        std::uint64_t Marks = 0;
        struct SeenName {
            const char* Data;
            std::size_t Size;
        } Seen[SmallObject];  // the first Count are set
        std::unique_ptr<std::unordered_set<std::string_view>> Names;  // made for a large object only
        for (;;) {
            SkipBlanks();
            if (Peek() != '"') Refuse(AtEnd() ? "the JSON object ends too early" : "a key of the JSON object is not a string");
            const std::size_t NameOffset = Position_;
            const std::string_view Name = ReadString();
            bool Twice = false;
            if (Count < SmallObject) {
                const std::uint64_t Mark = MarkOf(Name);
                if ((Marks & Mark) != 0) {
                    for (std::uint32_t Member = 0; Member < Count && !Twice; ++Member)
                        Twice = SameName({Seen[Member].Data, Seen[Member].Size}, Name);
                }
                Marks |= Mark;
                Seen[Count] = {Name.data(), Name.size()};
            } else {
                if (!Names) {
                    Names = std::make_unique<std::unordered_set<std::string_view>>();
                    for (const SeenName& Member : Seen) Names->insert({Member.Data, Member.Size});
                }
                Twice = !Names->insert(Name).second;
            }
            if (Twice) RefuseAt(NameOffset, "\"" + std::string(Name) + "\" is given twice");
            SkipBlanks();
            Expect(':', [&] { return "a ':' is missing after \"" + std::string(Name) + "\""; });
            SkipBlanks();
            ReadValue(Depth, Name);
            ++Count;
            SkipBlanks();
            if (Peek() == ',') {
                ++Position_;
                continue;
            }
            Expect('}', [&] {
                return std::string(AtEnd() ? "the JSON object ends too early"
                                           : "a ',' or '}' is missing in the JSON object");
            });
            return Close(Index, Count);
        }
    }
};

std::optional<JsonError> ReadJson(std::string_view Text, JsonDocument& Document) {
    try {
        JsonDocumentReader(Text, Document).Document();
        return std::nullopt;
    } catch (const Refusal& R) {
        Document = JsonDocument();
        return JsonError{R.Message, R.Offset};
    }
}

JsonValue JsonValueOf(JsonView Value) {
    JsonValue Held;
    Held.Type = Value.Type();
    Held.Bool = Value.Bool();
    Held.Text = Value.Text();
    if (Held.Type == JsonKind::Array) {
        Held.Items.reserve(Value.Size());
        for (const JsonView Item : Value) Held.Items.push_back(JsonValueOf(Item));
    } else if (Held.Type == JsonKind::Object) {
        Held.Members.reserve(Value.Size());
        for (const JsonView Member : Value) Held.Members.emplace_back(std::string(Member.Name()), JsonValueOf(Member));
    }
    return Held;
}

std::variant<JsonValue, JsonError> ParseJson(std::string_view Text) {
    JsonDocument Document;
    if (auto Error = ReadJson(Text, Document)) return *std::move(Error);
    return JsonValueOf(Document.Root());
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
