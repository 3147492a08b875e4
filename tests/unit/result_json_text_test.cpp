// A text written into JSON: always UTF-8 that the programs' own JSON reader
// takes, whatever bytes it held; a byte that is not UTF-8 reads back as the
// text output shows it ("\xe9"), everything else as it was.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <variant>

#include "core/json_reader.h"
#include "core/json_text_writer.h"
#include "core/result_json.h"

namespace {

std::string ReadBack(const std::string& quoted) {
    const auto read = ParseJson(quoted);
    if (const auto* error = std::get_if<JsonError>(&read)) return "(not JSON: " + error->Message + ")";
    return std::get<JsonValue>(read).Text;
}

std::string Shown(unsigned char byte) {
    char text[8];
    std::snprintf(text, sizeof text, "\\x%02x", byte);
    return text;
}

TEST(JsonText, EveryByteAloneIsJsonAndReadsBackAsItselfOrAsShown) {
    for (int b = 0; b < 256; ++b) {
        const std::string text(1, static_cast<char>(b));
        EXPECT_EQ(ReadBack(JsonQuoted(text)), b < 0x80 ? text : Shown(static_cast<unsigned char>(b))) << b;
    }
}

TEST(JsonText, SequencesThatAreNotUtf8AreShownByteByByte) {
    const struct {
        std::string text, readBack;
    } cases[] = {
        {"Ø50 ±0.3 \xe2\x80\x94", "Ø50 ±0.3 \xe2\x80\x94"},          // two- and three-byte sequences stay
        {"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},                     // four bytes
        {"H7\xc3", "H7\\xc3"},                                        // cut at the end
        {"\xc3(", "\\xc3("},                                          // a lead without its continuation
        {"\xc0\xaf", "\\xc0\\xaf"},                                   // overlong "/"
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},                          // a surrogate
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},                 // beyond U+10FFFF
        {"a\"b\\c\n", "a\"b\\c\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadBack(JsonQuoted(c.text)), c.readBack) << c.text;
}

}  // namespace

// The writer puts separators by what it has written so far, with no record of
// nesting: an empty container, a container right after a key and one closed
// inside an array must each still come out as the programs' one layout.
TEST(JsonTextWriter, SeparatesMembersAndElementsAtEveryNesting) {
    std::string out;
    JsonTextWriter writer(out);
    writer.BeginObject();
    writer.Key("empty");
    writer.BeginArray();
    writer.EndArray();
    writer.Key("nested");
    writer.BeginObject();
    writer.Key("list");
    writer.BeginArray();
    writer.Number("1");
    writer.BeginObject();
    writer.EndObject();
    writer.Text("a\"b");
    writer.EndArray();
    writer.EndObject();
    writer.Key("none");
    writer.Null();
    writer.Key("yes");
    writer.Boolean(true);
    writer.EndObject();
    EXPECT_EQ(out, R"({"empty": [], "nested": {"list": [1, {}, "a\"b"]}, "none": null, "yes": true})");

    // Members added to an object the text already holds follow its last one.
    std::string open = R"({"a": 1)";
    JsonTextWriter more = JsonTextWriter::InOpenObject(open);
    more.NumberMember("b", "2");
    EXPECT_EQ(open, R"({"a": 1, "b": 2)");
}
