#include "core/result_json.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

#include "core/json_text_writer.h"
#include "core/result_document.h"
#include "core/utf8_sequence.h"

namespace {

// The bytes a JSON string holds as they are: printable ASCII but the quote and the backslash.
constexpr std::array<bool, 256> PlainBytes = [] {
    std::array<bool, 256> plain{};
    for (int byte = 0x20; byte < 0x80; ++byte) plain[static_cast<std::size_t>(byte)] = byte != '"' && byte != '\\';
    return plain;
}();

bool IsPlain(char c) { return PlainBytes[static_cast<unsigned char>(c)]; }

std::size_t PlainLength(std::string_view Text) {
    std::size_t plain = 0;
    while (plain < Text.size() && IsPlain(Text[plain])) ++plain;
    return plain;
}

// Text from a byte that is not plain on, escaped at the end of Out: a run of
// plain bytes goes in at once, any other byte is read as UTF-8.
void AppendEscaped(std::string& quoted, std::string_view Text) {
    while (!Text.empty()) {
        const std::size_t plain = PlainLength(Text);
        quoted.append(Text.data(), plain);
        Text.remove_prefix(plain);
        if (Text.empty()) break;
        std::uint32_t codePoint = 0;
        const std::size_t length = Utf8SequenceAt(Text, codePoint);
        char escape[8];
        if (length == 0) {
            // A byte that is no UTF-8 is written as the text output shows it, "\xe9".
            std::snprintf(escape, sizeof escape, "\\\\x%02x", static_cast<unsigned char>(Text[0]));
            quoted += escape;
            Text.remove_prefix(1);
            continue;
        }
        if (codePoint == '"' || codePoint == '\\') {
            quoted += '\\';
            quoted += static_cast<char>(codePoint);
        } else if (codePoint < 0x20) {
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(codePoint));
            quoted += escape;
        } else {
            quoted.append(Text.substr(0, length));
        }
        Text.remove_prefix(length);
    }
}

// Text quoted at the end of Out. Most texts (every key, class and number) are
// plain, and go in with one copy.
void AppendQuoted(std::string& quoted, std::string_view Text) {
    const std::size_t plain = PlainLength(Text);
    quoted.reserve(quoted.size() + Text.size() + 2);
    quoted += '"';
    quoted.append(Text.data(), plain);
    if (plain < Text.size()) AppendEscaped(quoted, Text.substr(plain));
    quoted += '"';
}

}  // namespace

std::string JsonQuoted(std::string_view Text) {
    std::string quoted;
    quoted.reserve(Text.size() + 2);
    AppendQuoted(quoted, Text);
    return quoted;
}

std::string JsonSchemaMember() {
    std::string member;
    JsonTextWriter writer(member);
    WriteSchemaMember(writer);
    return member;
}

void AppendJsonMember(std::string& Out, std::string_view Key, std::string_view Value) {
    AppendQuoted(Out, Key);
    Out += ": ";
    Out += Value;
}

std::string JsonMember(std::string_view Key, const std::string& Value) {
    std::string member;
    member.reserve(Key.size() + 4 + Value.size());
    AppendJsonMember(member, Key, Value);
    return member;
}

void JsonTextWriter::Key(std::string_view Name) {
    // A key is one of the program's own short names: ', "name": ' is put
    // together as it is checked, and goes in with one copy.
    char member[64];
    char* end = member;
    if (!first_) {
        *end++ = ',';
        *end++ = ' ';
    }
    *end++ = '"';
    bool plain = Name.size() <= sizeof member - 6;
    for (std::size_t i = 0; plain && i < Name.size(); ++i) {
        plain = IsPlain(Name[i]);
        *end++ = Name[i];
    }
    if (plain) {
        *end++ = '"';
        *end++ = ':';
        *end++ = ' ';
        out_.append(member, static_cast<std::size_t>(end - member));
    } else {
        if (!first_) out_ += ", ";
        AppendQuoted(out_, Name);
        out_ += ": ";
    }
    first_ = false;
    afterKey_ = true;
}

void JsonTextWriter::Text(std::string_view Value) {
    BeforeValue();
    AppendQuoted(out_, Value);
}

namespace {

// One top-level object from the members Write gives; empty when it gives none.
template <class Write>
std::string TopLevelObject(Write&& write) {
    std::string json;
    json.reserve(512);
    JsonTextWriter writer(json);
    writer.BeginObject();
    const std::size_t empty = json.size();
    write(writer);
    if (json.size() == empty) return {};
    writer.EndObject();
    return json += '\n';
}

}  // namespace

std::string ResultJson(const ComputedResult& Result, int Mode) {
    return TopLevelObject([&](DocumentWriter& writer) { WriteResultMembers(writer, Result, Mode); });
}

std::string ClassListingJson(const ClassListing& Listing) {
    return TopLevelObject([&](DocumentWriter& writer) { WriteClassListingMembers(writer, Listing); });
}

std::string SideJson(std::string_view Designation, const SideValues& Values) {
    std::string object;
    JsonTextWriter writer(object);
    WriteSideObject(writer, Designation, Values);
    return object;
}
