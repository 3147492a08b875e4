#include "core/result_json.h"

#include <cstdio>
#include <string_view>
#include <vector>

#include "core/callout.h"
#include "core/panel_columns.h"
#include "core/panel_texts.h"
#include "core/provisional_values.h"
#include "core/utf8_sequence.h"

namespace {

// Text quoted at the end of Out. A run of printable ASCII, which needs no
// escape, goes in at once; any other byte is read as UTF-8.
void AppendQuoted(std::string& quoted, std::string_view Text) {
    quoted += '"';
    while (!Text.empty()) {
        std::size_t plain = 0;
        while (plain < Text.size()) {
            const auto byte = static_cast<unsigned char>(Text[plain]);
            if (byte < 0x20 || byte >= 0x80 || byte == '"' || byte == '\\') break;
            ++plain;
        }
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
    quoted += '"';
}

}  // namespace

std::string JsonQuoted(std::string_view Text) {
    std::string quoted;
    quoted.reserve(Text.size() + 2);
    AppendQuoted(quoted, Text);
    return quoted;
}

std::string JsonSchemaMember() { return JsonMember("schema", "2"); }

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

std::string Exact(const ExactDecimal& value) { return DecimalText(value); }
std::string ExactTenths(std::int64_t tenths) { return Exact(DecimalFromTenths(tenths)); }

// A figure of a column exactly: the size as typed plus the deviation, every
// digit it has; the panel's rounding belongs to the text and the window.
ExactDecimal ExactFigure(const SideValues& values, SideFigure figure) {
    switch (figure) {
        case SideFigure::Nominal: return values.Nominal;
        case SideFigure::Upper: return values.Upper();
        case SideFigure::Lower: return values.Lower();
        case SideFigure::Tolerance: return values.Tolerance();
        case SideFigure::Max: return values.Max();
        case SideFigure::Min: break;
    }
    return values.Min();
}

// The class, then every figure of the column that has a key, in the panel's
// order, then the drawing's callout of the side.
std::string SideObject(std::string_view designation, const SideValues& values, const std::string& callout) {
    std::string object = "{" + JsonMember("class", JsonQuoted(designation));
    for (const SideFigure figure : kSideFigures) {
        if (!JsonKey(figure).empty()) object += ", " + JsonMember(JsonKey(figure), Exact(ExactFigure(values, figure)));
    }
    return object + ", " + JsonMember("callout", JsonQuoted(callout)) + "}";
}

// The panel's two keys ("Lmax"/"Wmin" for the largest clearance, "Lmin"/"Wmax"
// for the smallest) with their magnitudes, then both clearances signed.
std::string FitObject(const FitValues& values) {
    const FitTexts t = FitTextsOf(values, ".");
    auto key = [](const std::string& caption) { return caption.substr(0, caption.find('=')); };
    auto magnitude = [](std::int64_t tenths) { return ExactTenths(tenths < 0 ? -tenths : tenths); };
    return "{" + JsonMember(key(t.First.Caption), magnitude(values.Max)) + ", " +
           JsonMember(key(t.Second.Caption), magnitude(values.Min)) + ", " +
           JsonMember("clearance_min", ExactTenths(values.Min)) + ", " +
           JsonMember("clearance_max", ExactTenths(values.Max)) + "}";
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
    std::string json = "{" + JsonSchemaMember() + ", " + JsonMember("size", DecimalText(anySide->Nominal));
    if (Mode == ComputeMode::GeneralTolerance) {
        json += ", " + JsonMember("general", SideObject(Result.Designation, *anySide, GeneralCallout(*anySide, ".")));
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
    return "{" + JsonSchemaMember() + ", " + JsonMember("size", DecimalText(Listing.Nominal)) + ", " +
           JsonMember("holes", Array(Listing.Holes)) + ", " + JsonMember("shafts", Array(Listing.Shafts)) + "}\n";
}

std::string SideJson(std::string_view Designation, const SideValues& Values) {
    std::string object = SideObject(Designation, Values, SideCallout(Values, Designation, "."));
    if (IsProvisionalSide(Designation, Values)) object.insert(object.size() - 1, ", " + JsonMember("provisional", "true"));
    return object;
}
