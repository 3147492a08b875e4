/*
 * Turns a finished fit search into output: single captions and values, a plain-text list with one
 * line per fit, or a JSON document. Figures stay whole tenths of a micrometre until they become
 * text, so every form shows the same clearances. The JSON path runs from the whole answer through
 * its two lists to one object per fit, all through one writer whose calls must follow the
 * document's nesting.
 */
#include "core/fit_finder_output.h"

#include "core/exact_decimal.h"
#include "core/json_text_writer.h"
#include "core/result_document.h"

namespace {

// Writes a value only, so the caller must have written its key first. The tenths go through a
// decimal text and not a double: 499 becomes 0.0499 mm.
void Millimetres(DocumentWriter& writer, std::int64_t tenths) { writer.Number(DecimalText(DecimalFromTenths(tenths))); }

void WriteCandidate(DocumentWriter& writer, const FitCandidate& fit, const FitQuery& query, bool miss) {
    writer.BeginObject();
    writer.TextMember("fit", fit.Text);
    writer.TextMember("group", GroupWord(fit.Group));
    writer.Key("clearance_min");
    Millimetres(writer, fit.ClearanceMin);
    writer.Key("clearance_max");
    Millimetres(writer, fit.ClearanceMax);
    // A qualifying fit has distance 0 by definition, so the member appears only among the misses.
    if (miss) {
        writer.Key("distance");
        Millimetres(writer, fit.Distance);
    }
    writer.Key("hole");
    WriteSideObject(writer, fit.HoleClass.Designation(), SideValuesOf(fit.HoleClass, query));
    writer.Key("shaft");
    WriteSideObject(writer, fit.ShaftClass.Designation(), SideValuesOf(fit.ShaftClass, query));
    writer.EndObject();
}

void WriteFits(DocumentWriter& writer, const std::vector<FitCandidate>& fits, const FitQuery& query, bool miss) {
    writer.BeginArray();
    for (const FitCandidate& fit : fits) WriteCandidate(writer, fit, query, miss);
    writer.EndArray();
}

}  // namespace

SideValues SideValuesOf(const ClassAtSize& Class, const FitQuery& Query) {
    return {NominalOf(Query.SizeText, Query.Size), Query.Size, SizeRanges::Tolerance,
            {Class.Upper, Class.Lower, Class.Tolerance()}};
}

FitValues FitValuesOf(const FitCandidate& Fit) { return {Fit.ClearanceMax, Fit.ClearanceMin}; }

// FitValuesOf puts the largest clearance first, while this result starts with the smallest, hence
// the swap. Changing either order alone would exchange the two limits.
FitLimitTexts FitLimitTextsOf(const FitCandidate& Fit, std::string_view Separator) {
    const FitTexts texts = FitTextsOf(FitValuesOf(Fit), Separator);
    return {texts.Second, texts.First};
}

// The distance is passed as both limits to reuse the fit formatting; the caption is dropped and
// only the value kept.
std::string DistanceText(const FitCandidate& Miss, std::string_view Separator) {
    return FitTextsOf({Miss.Distance, Miss.Distance}, Separator).First.Value;
}

std::string ToleranceText(const ClassAtSize& Class, const FitQuery& Query, std::string_view Separator) {
    return SideTextsOf(SideValuesOf(Class, Query), Separator).Tolerance;
}

std::string_view GroupName(FitGroup Group) {
    switch (Group) {
        case FitGroup::Recommended: return "pas. normalne";
        case FitGroup::Preferred: return "uprzywilejowane";
        case FitGroup::Normal: return "normalne";
        // Leaves the switch for the shared return, which also covers a value outside the
        // enumerators.
        case FitGroup::Other: break;
    }
    return "pozostałe";
}

std::string FitAnswerText(const FitAnswer& Answer, std::string_view Separator) {
    std::string text;
    const auto write = [&](const std::vector<FitCandidate>& fits, bool misses) {
        for (const FitCandidate& fit : fits) {
            const FitLimitTexts limits = FitLimitTextsOf(fit, Separator);
            text += fit.Text + "  " + limits.Smallest.Caption + limits.Smallest.Value + " " + limits.Largest.Caption +
                    limits.Largest.Value + "  (" + (misses ? "miss, " : "") + std::string(GroupWord(fit.Group)) + ")\n";
        }
    };
    // The fits, then the misses beside them or in their place.
    write(Answer.Fits, false);
    write(Answer.Misses, true);
    return text;
}

// Writes members only: the caller opens the object before and closes it after, as FitAnswerJson
// does, and can add members of its own.
void WriteFitAnswerMembers(DocumentWriter& Writer, const FitQuery& Query, const FitAnswer& Answer) {
    WriteSchemaMember(Writer);
    // The size exactly as typed, as pasmir-calc --json writes it.
    Writer.NumberMember("size", DecimalText(NominalOf(Query.SizeText, Query.Size)));
    Writer.Key("min");
    Millimetres(Writer, Query.MinTenths);
    Writer.Key("max");
    Millimetres(Writer, Query.MaxTenths);
    Writer.TextMember("system", SystemWord(Query.System));
    Writer.Key("fits");
    WriteFits(Writer, Answer.Fits, Query, false);
    Writer.Key("misses");
    WriteFits(Writer, Answer.Misses, Query, true);
}

std::string FitAnswerJson(const FitQuery& Query, const FitAnswer& Answer) {
    std::string json;
    json.reserve(1024);
    JsonTextWriter writer(json);
    writer.BeginObject();
    WriteFitAnswerMembers(writer, Query, Answer);
    writer.EndObject();
    return json += '\n';
}
