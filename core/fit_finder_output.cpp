#include "core/fit_finder_output.h"

#include "core/exact_decimal.h"
#include "core/result_json.h"

namespace {

std::string Millimetres(std::int64_t tenths) { return DecimalText(DecimalFromTenths(tenths)); }

std::string FitJson(const FitCandidate& fit, const FitQuery& query, bool miss) {
    std::string json = "{" + JsonMember("fit", JsonQuoted(fit.Text)) + ", " +
                       JsonMember("group", JsonQuoted(GroupWord(fit.Group))) + ", " +
                       JsonMember("clearance_min", Millimetres(fit.ClearanceMin)) + ", " +
                       JsonMember("clearance_max", Millimetres(fit.ClearanceMax));
    if (miss) json += ", " + JsonMember("distance", Millimetres(fit.Distance));
    return json + ", " + JsonMember("hole", SideJson(fit.HoleClass.Designation(), SideValuesOf(fit.HoleClass, query))) +
           ", " + JsonMember("shaft", SideJson(fit.ShaftClass.Designation(), SideValuesOf(fit.ShaftClass, query))) + "}";
}

std::string FitsJson(const std::vector<FitCandidate>& fits, const FitQuery& query, bool miss) {
    std::string json = "[";
    for (std::size_t i = 0; i < fits.size(); ++i) json += (i == 0 ? "" : ", ") + FitJson(fits[i], query, miss);
    return json + "]";
}

}  // namespace

SideValues SideValuesOf(const ClassAtSize& Class, const FitQuery& Query) {
    return {NominalOf(Query.SizeText, Query.Size), Query.Size, SizeRanges::Tolerance,
            {Class.Upper, Class.Lower, Class.Tolerance()}};
}

FitValues FitValuesOf(const FitCandidate& Fit) { return {Fit.ClearanceMax, Fit.ClearanceMin}; }

FitLimitTexts FitLimitTextsOf(const FitCandidate& Fit, std::string_view Separator) {
    const FitTexts texts = FitTextsOf(FitValuesOf(Fit), Separator);
    return {texts.Second, texts.First};
}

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

std::string FitAnswerJson(const FitQuery& Query, const FitAnswer& Answer) {
    // The size exactly as typed, as pasmir-calc --json writes it.
    return "{" + JsonSchemaMember() + ", " + JsonMember("size", DecimalText(NominalOf(Query.SizeText, Query.Size))) + ", " +
           JsonMember("min", Millimetres(Query.MinTenths)) + ", " + JsonMember("max", Millimetres(Query.MaxTenths)) + ", " +
           JsonMember("system", JsonQuoted(SystemWord(Query.System))) + ", " +
           JsonMember("fits", FitsJson(Answer.Fits, Query, false)) + ", " +
           JsonMember("misses", FitsJson(Answer.Misses, Query, true)) + "}\n";
}
