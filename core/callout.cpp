#include "core/callout.h"

#include "core/compute_core.h"
#include "core/panel_columns.h"
#include "core/panel_texts.h"

namespace {

constexpr std::string_view Diameter = "\u00d8";
constexpr std::string_view PlusMinus = "\u00b1";

std::string Limits(const SideValues& values, std::string_view separator) {
    return "(" + FigureTextOf(values, SideFigure::Upper, separator) + "/" +
           FigureTextOf(values, SideFigure::Lower, separator) + ")";
}

}  // namespace

std::string TypedSizeText(const SideValues& Values, std::string_view Separator) {
    std::string text = DecimalText(Values.Nominal);
    if (const std::size_t point = text.find('.'); point != std::string::npos) text.replace(point, 1, Separator);
    return text;
}

std::string SideCallout(const SideValues& Values, std::string_view Class, std::string_view Separator) {
    return std::string(Diameter) + TypedSizeText(Values, Separator) + " " + std::string(Class) + " " +
           Limits(Values, Separator);
}

std::string GeneralCallout(const SideValues& Values, std::string_view Separator) {
    const std::string size = TypedSizeText(Values, Separator);
    if (Values.Tenths.Upper != -Values.Tenths.Lower) return size + " " + Limits(Values, Separator);
    // The magnitude in the deviations' format, without its sign: "±" carries both.
    SideValues magnitude = Values;
    magnitude.Tenths.Upper = Values.Tenths.Upper < 0 ? Values.Tenths.Lower : Values.Tenths.Upper;
    std::string deviation = FigureTextOf(magnitude, SideFigure::Upper, Separator);
    if (!deviation.empty() && deviation.front() == '+') deviation.erase(0, 1);
    return size + " " + std::string(PlusMinus) + deviation;
}

std::string_view HoleClassOf(std::string_view Designation) { return Designation.substr(0, Designation.find('/')); }

std::string_view ShaftClassOf(std::string_view Designation) {
    const std::size_t slash = Designation.find('/');
    return slash == std::string_view::npos ? Designation : Designation.substr(slash + 1);
}

std::vector<std::string> CalloutLines(const ComputedResult& Result, int Mode, std::string_view Separator) {
    std::vector<std::string> lines;
    if (Mode == ComputeMode::GeneralTolerance) {
        const std::optional<SideValues>& shown = Result.Hole ? Result.Hole : Result.Shaft;
        if (shown) lines.push_back(GeneralCallout(*shown, Separator));
        return lines;
    }
    if (Result.Hole) lines.push_back(SideCallout(*Result.Hole, HoleClassOf(Result.Designation), Separator));
    if (Result.Shaft) lines.push_back(SideCallout(*Result.Shaft, ShaftClassOf(Result.Designation), Separator));
    return lines;
}

std::string CalloutText(const ComputedResult& Result, int Mode, std::string_view Separator) {
    std::string text;
    for (const std::string& line : CalloutLines(Result, Mode, Separator)) text += line + "\n";
    return text;
}
