#include "core/result_document.h"

#include <cstdint>
#include <string>

#include "core/callout.h"
#include "core/panel_columns.h"
#include "core/panel_texts.h"
#include "core/provisional_values.h"

namespace {

void Exact(DocumentWriter& writer, const ExactDecimal& value) {
    // A figure's text fits a buffer on the stack; a string only for the rest.
    char text[64];
    if (const std::size_t length = DecimalTextInto(text, sizeof text, value); length != 0) {
        writer.Number(std::string_view(text, length));
    } else {
        writer.Number(DecimalText(value));
    }
}
void ExactTenths(DocumentWriter& writer, std::int64_t tenths) { Exact(writer, DecimalFromTenths(tenths)); }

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
void WriteSide(DocumentWriter& writer, std::string_view designation, const SideValues& values,
               const std::string& callout, bool provisional) {
    writer.BeginObject();
    writer.TextMember("class", designation);
    for (const SideFigure figure : kSideFigures) {
        if (JsonKey(figure).empty()) continue;
        writer.Key(JsonKey(figure));
        Exact(writer, ExactFigure(values, figure));
    }
    writer.TextMember("callout", callout);
    if (provisional) {
        writer.Key("provisional");
        writer.Boolean(true);
    }
    writer.EndObject();
}

// The panel's two keys ("Lmax"/"Wmin" for the largest clearance, "Lmin"/"Wmax"
// for the smallest) with their magnitudes, then both clearances signed.
void WriteFit(DocumentWriter& writer, const FitValues& values) {
    const FitCaptions captions = FitCaptionsOf(values);
    auto key = [](std::string_view caption) { return caption.substr(0, caption.find('=')); };
    auto magnitude = [&writer](std::int64_t tenths) { ExactTenths(writer, tenths < 0 ? -tenths : tenths); };
    writer.BeginObject();
    writer.Key(key(captions.First));
    magnitude(values.Max);
    writer.Key(key(captions.Second));
    magnitude(values.Min);
    writer.Key("clearance_min");
    ExactTenths(writer, values.Min);
    writer.Key("clearance_max");
    ExactTenths(writer, values.Max);
    writer.EndObject();
}

void WriteTexts(DocumentWriter& writer, const std::vector<std::string>& texts) {
    writer.BeginArray();
    for (const std::string& text : texts) writer.Text(text);
    writer.EndArray();
}

}  // namespace

void WriteSchemaMember(DocumentWriter& Writer) { Writer.NumberMember("schema", "2"); }

bool ResultHasMembers(const ComputedResult& Result) { return Result.Hole || Result.Shaft; }

void WriteResultMembers(DocumentWriter& Writer, const ComputedResult& Result, int Mode) {
    const std::optional<SideValues>& anySide = Result.Hole ? Result.Hole : Result.Shaft;
    if (!anySide) return;
    WriteSchemaMember(Writer);
    // The size exactly as typed: a script must get back the number it gave.
    Writer.Key("size");
    Exact(Writer, anySide->Nominal);
    if (Mode == ComputeMode::GeneralTolerance) {
        Writer.Key("general");
        WriteSide(Writer, Result.Designation, *anySide, GeneralCallout(*anySide, "."), false);
        return;
    }
    if (Result.Hole) {
        Writer.Key("hole");
        WriteSideObject(Writer, HoleClassOf(Result.Designation), *Result.Hole);
    }
    if (Result.Shaft) {
        Writer.Key("shaft");
        WriteSideObject(Writer, ShaftClassOf(Result.Designation), *Result.Shaft);
    }
    if (Result.Fit) {
        Writer.Key("fit");
        WriteFit(Writer, *Result.Fit);
    }
}

void WriteSideObject(DocumentWriter& Writer, std::string_view Designation, const SideValues& Values) {
    WriteSide(Writer, Designation, Values, SideCallout(Values, Designation, "."),
              IsProvisionalSide(Designation, Values));
}

void WriteClassListingMembers(DocumentWriter& Writer, const ClassListing& Listing) {
    if (Listing.Error != 0) return;
    WriteSchemaMember(Writer);
    Writer.Key("size");
    Exact(Writer, Listing.Nominal);
    Writer.Key("holes");
    WriteTexts(Writer, Listing.Holes);
    Writer.Key("shafts");
    WriteTexts(Writer, Listing.Shafts);
}
