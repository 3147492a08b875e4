// The one JSON reader: what RFC 8259 allows is read as written, everything else
// refused with its sentence and the byte it was found at.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "core/json_reader.h"

namespace {

const JsonValue& Read(const std::string& text) {
    static std::variant<JsonValue, JsonError> kept;
    kept = ParseJson(text);
    if (const auto* error = std::get_if<JsonError>(&kept)) {
        ADD_FAILURE() << text << ": " << error->Message << " at " << error->Offset;
        static const JsonValue none;
        return none;
    }
    return std::get<JsonValue>(kept);
}

// A compact writing of what was read, to compare whole trees at once.
std::string Shape(const JsonValue& value) {
    switch (value.Type) {
        case JsonValue::Kind::Null: return "null";
        case JsonValue::Kind::Bool: return value.Bool ? "true" : "false";
        case JsonValue::Kind::Number: return "#" + value.Text;
        case JsonValue::Kind::String: return "'" + value.Text + "'";
        case JsonValue::Kind::Array: {
            std::string out = "[";
            for (const JsonValue& item : value.Items) out += Shape(item) + ";";
            return out + "]";
        }
        case JsonValue::Kind::Object: {
            std::string out = "{";
            for (const auto& [name, member] : value.Members) out += name + "=" + Shape(member) + ";";
            return out + "}";
        }
    }
    return "?";
}

TEST(JsonReader, ReadsWhatTheGrammarAllowsAsWritten) {
    struct Case {
        std::string Text, Shape;
    };
    const std::vector<Case> cases{
        {"0", "#0"},
        {" \t\r\n-0.050e+01 \n", "#-0.050e+01"},
        {"50", "#50"},
        {"12.5E-3", "#12.5E-3"},
        {"1e999", "#1e999"},  // kept as text; the reader does not round
        {"true", "true"},
        {"false", "false"},
        {"null", "null"},
        {R"("")", "''"},
        {R"("a\"\\\/\b\f\n\r\t")", "'a\"\\/\b\f\n\r\t'"},
        {R"("\u0041\u00f3\u0142\u20AC")", "'A\u00f3\u0142\u20ac'"},
        {R"("\ud834\udd1e")", "'\U0001D11E'"},   // a surrogate pair is one character
        {"\"\xc5\x81\xc4\x85\xc5\x84" "cuch\"", "'\u0141\u0105\u0144cuch'"},
        {"\"\xf4\x8f\xbf\xbf\"", "'\U0010FFFF'"},  // the last code point
        {"\"\xef\xbf\xbf\"", "'\uFFFF'"},
        {"[]", "[]"},
        {"{}", "{}"},
        {R"([1, [2, []], {"a": null}])", "[#1;[#2;[];];{a=null;};]"},
        {R"({"size": 50, "class": "H7", "rows": [{"sign": -1}]})", "{size=#50;class='H7';rows=[{sign=#-1;};];}"},
        {R"({"b": 1, "a": 2})", "{b=#1;a=#2;}"},  // members in the order written
        {R"({"a": {"x": 1}, "b": {"x": 2}})", "{a={x=#1;};b={x=#2;};}"},  // one name in two objects
    };
    for (const Case& c : cases) EXPECT_EQ(Shape(Read(c.Text)), c.Shape) << c.Text;
}

TEST(JsonReader, RefusesWhatIsNotJsonAtTheByteItIsFoundAt) {
    struct Case {
        std::string Text, Message;
        std::size_t Offset;
    };
    const std::vector<Case> cases{
        {"", "the JSON object ends too early", 0},
        {"   ", "the JSON object ends too early", 3},
        {"{\"a\": 1} x", "the text goes on after its JSON value", 9},
        {"1 2", "the text goes on after its JSON value", 2},
        {"01", "a JSON number begins with 0", 1},
        {"-", "a value of the JSON object is not JSON", 1},
        {"+1", "a value of the JSON object is not JSON", 0},
        {".5", "a value of the JSON object is not JSON", 0},
        {"1.", "a JSON number has no digit after its point", 2},
        {"1.e3", "a JSON number has no digit after its point", 2},
        {"1e", "a JSON number has no digit in its exponent", 2},
        {"1e+", "a JSON number has no digit in its exponent", 3},
        {"NaN", "a value of the JSON object is not JSON", 0},
        {"tru", "a value of the JSON object is not JSON", 0},
        {"nul", "a value of the JSON object is not JSON", 0},
        {"'a'", "a value of the JSON object is not JSON", 0},
        {"\"abc", "a JSON string is not closed", 0},
        {"\"a\\", "a JSON string is not closed", 3},
        {"\"a\tb\"", "a JSON string holds a control character", 2},
        {"\"a\nb\"", "a JSON string holds a control character", 2},
        {R"("a\x")", "a JSON string holds an unknown escape", 2},
        {R"("\u12G4")", "a \\u escape of a JSON string is not four hexadecimal digits", 5},
        {R"("\u12")", "a \\u escape of a JSON string is not four hexadecimal digits", 5},
        {R"("\ud834")", "a JSON string holds half a surrogate pair", 1},
        {R"("\ud834x")", "a JSON string holds half a surrogate pair", 1},
        {R"("\ud834\u0041")", "a JSON string holds half a surrogate pair", 1},
        {R"("\ud834\ud834")", "a JSON string holds half a surrogate pair", 1},
        {R"("ab\udd1e")", "a JSON string holds half a surrogate pair", 3},
        {"\"\x80\"", "a JSON string is not valid UTF-8", 1},           // a continuation byte alone
        {"\"a\xc3\"", "a JSON string is not valid UTF-8", 2},          // a lead byte without its follower
        {"\"\xc3", "a JSON string is not valid UTF-8", 1},             // the text ends inside the character
        {"\"\xc0\xaf\"", "a JSON string is not valid UTF-8", 1},       // an overlong '/'
        {"\"\xe0\x80\xaf\"", "a JSON string is not valid UTF-8", 1},   // an overlong '/' in three bytes
        {"\"\xf0\x80\x80\xaf\"", "a JSON string is not valid UTF-8", 1},
        {"\"\xed\xa0\x80\"", "a JSON string is not valid UTF-8", 1},   // U+D800 written out
        {"\"\xf4\x90\x80\x80\"", "a JSON string is not valid UTF-8", 1},  // beyond U+10FFFF
        {"\"\xf5\x80\x80\x80\"", "a JSON string is not valid UTF-8", 1},
        {"\"\xe2\x82\"", "a JSON string is not valid UTF-8", 1},
        {"\"\xff\"", "a JSON string is not valid UTF-8", 1},
        {"[1 2]", "a ',' or ']' is missing in a JSON array", 3},
        {"[1,]", "a value of the JSON object is not JSON", 3},
        {"[1", "the JSON object ends too early", 2},
        {"{\"a\" 1}", "a ':' is missing after \"a\"", 5},
        {"{\"a\": 1,}", "a key of the JSON object is not a string", 8},
        {"{a: 1}", "a key of the JSON object is not a string", 1},
        {"{\"a\": 1 \"b\": 2}", "a ',' or '}' is missing in the JSON object", 8},
        {"{\"a\": 1", "the JSON object ends too early", 7},
        {"{\"a\": 1, \"b\": 2, \"a\": 3}", "\"a\" is given twice", 17},
        {"{\"\\u0061\": 1, \"a\": 3}", "\"a\" is given twice", 14},  // the same name however written
        {"[{\"x\": {\"a\": 1, \"a\": 2}}]", "\"a\" is given twice", 16},
    };
    for (const Case& c : cases) {
        const auto outcome = ParseJson(c.Text);
        const auto* error = std::get_if<JsonError>(&outcome);
        ASSERT_NE(error, nullptr) << c.Text;
        EXPECT_EQ(error->Message, c.Message) << c.Text;
        EXPECT_EQ(error->Offset, c.Offset) << c.Text;
    }
}

TEST(JsonReader, NestsToItsDepthAndRefusesDeeperWithoutRecursingFurther) {
    const auto nested = [](int depth, char open, char close) {
        return std::string(static_cast<std::size_t>(depth), open) + std::string(static_cast<std::size_t>(depth), close);
    };
    EXPECT_EQ(Read(nested(JsonMaximumDepth, '[', ']')).Type, JsonValue::Kind::Array);
    for (const int depth : {JsonMaximumDepth + 1, 1000000}) {
        const auto outcome = ParseJson(nested(depth, '[', ']'));
        const auto* error = std::get_if<JsonError>(&outcome);
        ASSERT_NE(error, nullptr) << depth;
        EXPECT_EQ(error->Message, "the JSON object is nested too deeply");
        EXPECT_EQ(error->Offset, static_cast<std::size_t>(JsonMaximumDepth));
    }
    std::string objects;
    for (int i = 0; i <= JsonMaximumDepth; ++i) objects += "{\"a\":";
    objects += "1" + std::string(JsonMaximumDepth + 1, '}');
    const auto outcome = ParseJson(objects);
    ASSERT_TRUE(std::holds_alternative<JsonError>(outcome));
    EXPECT_EQ(std::get<JsonError>(outcome).Message, "the JSON object is nested too deeply");
}

// Short distinct names: the member number in base 36.
std::string NameOf(int number) {
    std::string name;
    do {
        name.insert(name.begin(), "0123456789abcdefghijklmnopqrstuvwxyz"[number % 36]);
        number /= 36;
    } while (number > 0);
    return name;
}

// A 64 KiB object of about 7 400 names: each is looked for once, and the one
// name given again at the end is found (a reader comparing every pair would
// make some 27 million comparisons here).
TEST(JsonReader, FindsTheDuplicateOfALargeObject) {
    std::string text = "{";
    int members = 0;
    while (text.size() < 64 * 1024 - 16) {
        text += "\"" + NameOf(members) + "\":" + std::to_string(members % 10) + ",";
        ++members;
    }
    EXPECT_GT(members, 7300);
    std::string unique = text;
    unique.back() = '}';
    const JsonValue& read = Read(unique);
    ASSERT_EQ(read.Members.size(), static_cast<std::size_t>(members));
    ASSERT_NE(read.Find(NameOf(4321)), nullptr);
    EXPECT_EQ(read.Find(NameOf(4321))->Text, "1");
    EXPECT_EQ(read.Find("k-"), nullptr);

    const std::size_t duplicate = text.size();
    text += "\"" + NameOf(3700) + "\":0}";
    const auto outcome = ParseJson(text);
    const auto* error = std::get_if<JsonError>(&outcome);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->Message, "\"" + NameOf(3700) + "\" is given twice");
    EXPECT_EQ(error->Offset, duplicate);
}

}  // namespace

namespace {

// The rule strings are read with, for texts from elsewhere.
TEST(JsonReader, TellsValidUtf8ByTheRuleOfItsStrings) {
    for (const char* good : {"", "abc", "\xc5\x81\xc4\x85\xc5\x84" "cuch", "\xf4\x8f\xbf\xbf", "\xef\xbf\xbf", "a\tb"})
        EXPECT_TRUE(IsUtf8(good)) << good;
    for (const char* bad : {"\x80", "a\xc3", "\xc0\xaf", "\xe0\x80\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xff",
                            "\xe2\x82"})
        EXPECT_FALSE(IsUtf8(bad)) << bad;
}

}  // namespace

namespace {

// A compact writing of a document's value, as Shape writes a tree.
std::string ViewShape(JsonView value) {
    switch (value.Type()) {
        case JsonKind::Null: return "null";
        case JsonKind::Bool: return value.Bool() ? "true" : "false";
        case JsonKind::Number: return "#" + std::string(value.Text());
        case JsonKind::String: return "'" + std::string(value.Text()) + "'";
        case JsonKind::Array: {
            std::string out = "[";
            for (const JsonView item : value) out += ViewShape(item) + ";";
            return out + "]";
        }
        case JsonKind::Object: {
            std::string out = "{";
            for (const JsonView member : value) out += std::string(member.Name()) + "=" + ViewShape(member) + ";";
            return out + "}";
        }
    }
    return "?";
}

// A document holds the values where the text has them: a number and a string
// without an escape are views into the text, a string with one is decoded;
// a document read again holds the new text's values only.
TEST(JsonReader, ADocumentReadsTheValuesInPlace) {
    const std::string text =
        R"({"rows": [{"size": 50, "class": "H7", "name": "a\"b\u0142"}, [], {}], "n\u0061me": "x", "e": [1, [2]]})";
    JsonDocument document;
    ASSERT_FALSE(ReadJson(text, document).has_value());
    const JsonView root = document.Root();
    EXPECT_EQ(ViewShape(root), Shape(Read(text)));
    EXPECT_EQ(ViewShape(root), "{rows=[{size=#50;class='H7';name='a\"b\u0142';};[];{};];name='x';e=[#1;[#2;];];}");
    ASSERT_EQ(root.Size(), 3u);
    const JsonView rows = root.Find("rows");
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows.Size(), 3u);
    const JsonView row = *rows.begin();
    const auto inText = [&](std::string_view view) {
        return view.data() >= text.data() && view.data() + view.size() <= text.data() + text.size();
    };
    EXPECT_TRUE(inText(row.Find("size").Text()));
    EXPECT_TRUE(inText(row.Find("class").Text()));
    EXPECT_TRUE(inText(row.Find("class").Name()));
    EXPECT_FALSE(inText(row.Find("name").Text()));
    EXPECT_TRUE(root.Find("name"));  // found by its name however written
    EXPECT_FALSE(root.Find("size"));  // only the object's own members
    EXPECT_FALSE(row.Find("sign"));
    EXPECT_FALSE(root.Find("e").Find(""));  // an array's items have no names to be found by
    EXPECT_EQ(JsonValueOf(root).Members.size(), 3u);
    EXPECT_EQ(Shape(JsonValueOf(root)), Shape(Read(text)));

    const std::string again = R"(["\u0041", 2])";
    ASSERT_FALSE(ReadJson(again, document).has_value());
    EXPECT_EQ(ViewShape(document.Root()), "['A';#2;]");
    const auto error = ReadJson("[1, x]", document);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->Message, "a value of the JSON object is not JSON");
    EXPECT_EQ(error->Offset, 4u);
}

}  // namespace

namespace {

// A string's plain bytes are taken several at a time: whatever ends the run
// (the closing quote, an escape, a control character, a multibyte character,
// a byte that is no UTF-8) is found at every place, with text after it.
TEST(JsonReader, FindsWhatEndsAPlainRunAtEveryPlace) {
    for (std::size_t plain = 0; plain <= 24; ++plain) {
        const std::string before(plain, 'a');
        const std::string after = "bcdefghijklmnop";
        EXPECT_EQ(Shape(Read("[\"" + before + "\", \"" + after + "\"]")), "['" + before + "';'" + after + "';]") << plain;
        EXPECT_EQ(Shape(Read("[\"" + before + "\\n" + after + "\"]")), "['" + before + "\n" + after + "';]") << plain;
        EXPECT_EQ(Shape(Read("[\"" + before + "\xc5\x82" + after + "\"]")), "['" + before + "\u0142" + after + "';]")
            << plain;
        EXPECT_EQ(Shape(Read("[\"" + before + "~\x7f" + after + "\"]")), "['" + before + "~\x7f" + after + "';]") << plain;
        for (const auto& [bad, message] : {std::pair<std::string, std::string>{"\t", "a JSON string holds a control character"},
                                           {"\x01", "a JSON string holds a control character"},
                                           {"\x80", "a JSON string is not valid UTF-8"},
                                           {"\xff", "a JSON string is not valid UTF-8"}}) {
            const auto outcome = ParseJson("[\"" + before + bad + after + "\"]");
            const auto* error = std::get_if<JsonError>(&outcome);
            ASSERT_NE(error, nullptr) << plain;
            EXPECT_EQ(error->Message, message) << plain;
            EXPECT_EQ(error->Offset, 2 + plain) << plain;
        }
    }
}

}  // namespace
