#include "core/result_json.h"

#include <array>
#include <cstdio>
#include <string_view>
#include <vector>

#include "core/callout.h"
#include "core/panel_columns.h"
#include "core/panel_texts.h"

namespace {

// The bytes a JSON string must escape: '"', '\\' and the control bytes.
constexpr std::array<bool, 256> kEscaped = [] {
    std::array<bool, 256> escaped{};
    for (int byte = 0; byte < 0x20; ++byte) escaped[static_cast<std::size_t>(byte)] = true;
    escaped['"'] = escaped['\\'] = true;
    return escaped;
}();

// Text quoted at the end of Out; the bytes between two that need an escape go in at once.
void AppendQuoted(std::string& quoted, std::string_view Text) {
    quoted += '"';
    std::size_t plain = 0;
    for (std::size_t i = 0; i < Text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(Text[i]);
        if (!kEscaped[byte]) continue;
        quoted.append(Text.data() + plain, i - plain);
        plain = i + 1;
        if (byte < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            quoted += escape;
        } else {
            quoted += '\\';
            quoted += static_cast<char>(byte);
        }
    }
    quoted.append(Text.data() + plain, Text.size() - plain);
    quoted += '"';
}

}  // namespace

std::string JsonQuoted(std::string_view Text) {
    std::string quoted;
    quoted.reserve(Text.size() + 2);
    AppendQuoted(quoted, Text);
    return quoted;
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

namespace {

// A panel text written with a point, as a JSON number: without the "+" of a
// deviation; a value that is no number at all (never from sound data) is null.
std::string Number(const std::string& panelText) {
    std::string_view text = panelText;
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const bool numeric = !text.empty() && text.find_first_not_of("-0123456789.E") == std::string_view::npos &&
                         text.find_first_of("0123456789") != std::string_view::npos;
    return numeric ? std::string(text) : "null";
}

// The class, then every figure of the column that has a key, in the panel's
// order, then the drawing's callout of the side.
std::string SideObject(std::string_view designation, const SideTexts& sideTexts, const std::string& callout) {
    const SideColumn<std::string> texts = ColumnTexts(sideTexts);
    std::string object = "{" + JsonMember("class", JsonQuoted(designation));
    for (const SideFigure figure : kSideFigures) {
        if (!JsonKey(figure).empty()) object += ", " + JsonMember(JsonKey(figure), Number(texts[figure]));
    }
    return object + ", " + JsonMember("callout", JsonQuoted(callout)) + "}";
}

std::string FitObject(const FitValues& values) {
    const FitTexts t = FitTextsOf(values, ".");
    auto key = [](const std::string& caption) { return caption.substr(0, caption.find('=')); };
    return "{" + JsonMember(key(t.First.Caption), Number(t.First.Value)) + ", " +
           JsonMember(key(t.Second.Caption), Number(t.Second.Value)) + "}";
}

std::string Array(const std::vector<std::string>& entries) {
    std::string array = "[";
    for (const std::string& entry : entries) array += (array.size() > 1 ? ", " : "") + JsonQuoted(entry);
    return array + "]";
}

}  // namespace

std::string ResultJson(const ComputedResult& Result, int Mode) {
    const std::optional<SideValues>& anySide = Result.Hole ? Result.Hole : Result.Shaft;
    if (!anySide) return {};
    // The size exactly as typed: a script must get back the number it gave.
    std::string json = "{" + JsonMember("size", DecimalText(anySide->Nominal));
    if (Mode == ComputeMode::GeneralTolerance) {
        json += ", " + JsonMember("general", SideObject(Result.Designation, SideTextsOf(*anySide, "."), GeneralCallout(*anySide, ".")));
        return json + "}\n";
    }
    const std::string_view holeClass = HoleClassOf(Result.Designation);
    const std::string_view shaftClass = ShaftClassOf(Result.Designation);
    if (Result.Hole) json += ", " + JsonMember("hole", SideJson(holeClass, *Result.Hole));
    if (Result.Shaft) json += ", " + JsonMember("shaft", SideJson(shaftClass, *Result.Shaft));
    if (Result.Fit) json += ", " + JsonMember("fit", FitObject(*Result.Fit));
    return json + "}\n";
}

std::string ClassListingJson(const ClassListing& Listing) {
    if (Listing.Error != 0) return {};
    return "{" + JsonMember("size", DecimalText(Listing.Nominal)) + ", " +
           JsonMember("holes", Array(Listing.Holes)) + ", " + JsonMember("shafts", Array(Listing.Shafts)) + "}\n";
}

std::string SideJson(std::string_view Designation, const SideValues& Values) {
    const SideTexts texts = SideTextsOf(Values, ".");
    return SideObject(Designation, texts, SideCallout(texts, Designation));
}
