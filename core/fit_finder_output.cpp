#include "core/fit_finder_output.h"

#include <cstdlib>

#include "engine/proc.h"
#include "core/result_json.h"

namespace {

std::string Member(std::string_view key, const std::string& value) { return JsonString(key) + ": " + value; }

std::string FitJson(const FitCandidate& fit, double size, bool miss) {
    std::string json = "{" + Member("fit", JsonString(fit.Text)) + ", " +
                       Member("group", JsonString(GroupWord(fit.Group))) + ", " +
                       Member("clearance_min", TenthsAsMillimetres(fit.ClearanceMin)) + ", " +
                       Member("clearance_max", TenthsAsMillimetres(fit.ClearanceMax));
    if (miss) json += ", " + Member("distance", TenthsAsMillimetres(fit.Distance));
    return json + ", " + Member("hole", SideJson(fit.HoleClass.Designation(), SideValuesOf(fit.HoleClass, size))) +
           ", " + Member("shaft", SideJson(fit.ShaftClass.Designation(), SideValuesOf(fit.ShaftClass, size))) + "}";
}

std::string FitsJson(const std::vector<FitCandidate>& fits, double size, bool miss) {
    std::string json = "[";
    for (std::size_t i = 0; i < fits.size(); ++i) json += (i == 0 ? "" : ", ") + FitJson(fits[i], size, miss);
    return json + "]";
}

}  // namespace

SideValues SideValuesOf(const ClassAtSize& Class, double Size) {
    const auto tolerance = static_cast<std::int32_t>(std::int64_t{Class.FileUpper} - Class.FileLower);
    const SideLimits limits = LimitsOf(Class.Grade, Class.FileUpper, Class.FileLower, tolerance, Size);
    return {Size, limits.Upper, limits.Lower, limits.Tolerance, limits.Max, limits.Min};
}

FitValues FitValuesOf(const FitCandidate& Fit, double Size) {
    return FitValuesOf(SideValuesOf(Fit.HoleClass, Size), SideValuesOf(Fit.ShaftClass, Size));
}

FitLimitTexts FitLimitTextsOf(const FitCandidate& Fit, double Size, std::string_view Separator) {
    const FitTexts texts = FitTextsOf(FitValuesOf(Fit, Size), Separator);
    return {texts.Second, texts.First};
}

std::string DistanceText(const FitCandidate& Miss, std::string_view Separator) {
    const double distance = static_cast<double>(Miss.Distance) / 10000.0;
    return FitTextsOf({distance, distance}, Separator).First.Value;
}

std::string ToleranceText(const ClassAtSize& Class, double Size, std::string_view Separator) {
    return SideTextsOf(SideValuesOf(Class, Size), Separator).Tolerance;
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

std::string TenthsAsMillimetres(std::int64_t Tenths) {
    const std::uint64_t magnitude = Tenths < 0 ? 0 - static_cast<std::uint64_t>(Tenths) : static_cast<std::uint64_t>(Tenths);
    std::string text = std::to_string(magnitude / 10000);
    std::string fraction = std::to_string(magnitude % 10000);
    fraction.insert(0, 4 - fraction.size(), '0');
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    if (!fraction.empty()) text += "." + fraction;
    return (Tenths < 0 ? "-" : "") + text;
}

std::string FitAnswerText(const FitAnswer& Answer, double Size, std::string_view Separator) {
    const bool misses = Answer.Fits.empty();
    std::string text;
    for (const FitCandidate& fit : misses ? Answer.Misses : Answer.Fits) {
        const FitLimitTexts limits = FitLimitTextsOf(fit, Size, Separator);
        text += fit.Text + "  " + limits.Smallest.Caption + limits.Smallest.Value + " " + limits.Largest.Caption +
                limits.Largest.Value + "  (" + (misses ? "miss, " : "") + std::string(GroupWord(fit.Group)) + ")\n";
    }
    return text;
}

std::string FitAnswerJson(const FitQuery& Query, const FitAnswer& Answer) {
    return "{" + Member("size", JsonNumber(NominalText(Query.Size, "."))) + ", " +
           Member("min", TenthsAsMillimetres(Query.MinTenths)) + ", " +
           Member("max", TenthsAsMillimetres(Query.MaxTenths)) + ", " +
           Member("system", JsonString(SystemWord(Query.System))) + ", " +
           Member("fits", FitsJson(Answer.Fits, Query.Size, false)) + ", " +
           Member("misses", FitsJson(Answer.Misses, Query.Size, true)) + "}\n";
}
