/*
 * Turns the computed sides of a result into the short texts a drawing puts beside a dimension.
 * CalloutLines picks the form by mode: one line for a general tolerance, otherwise one for each
 * side present, with the class cut out of the designation. Both forms share two appending helpers,
 * one for the size as typed and one for the pair of limits.
 */
#include "core/callout.h"

#include "core/compute_core.h"
#include "core/panel_columns.h"
#include "core/panel_texts.h"

namespace {

constexpr std::string_view Diameter = "\u00d8";
constexpr std::string_view PlusMinus = "\u00b1";

// A callout is built in one string: a batch writes one for every side it answers.
void AppendTypedSize(std::string& out, const SideValues& values, std::string_view separator) {
    // The search for the point begins where this size begins, so text already in the string is
    // left alone: with "," as separator a size 12.5 becomes 12,5.
    const std::size_t start = out.size();
    AppendDecimal(out, values.Nominal);
    if (const std::size_t point = out.find('.', start); point != std::string::npos) out.replace(point, 1, separator);
}

// Only the deviations of the panel's column: the other figures' texts cost more than the callout.
void AppendLimits(std::string& out, const SideValues& values, std::string_view separator) {
    out += '(';
    out += FigureTextOf(values, SideFigure::Upper, separator);
    out += '/';
    out += FigureTextOf(values, SideFigure::Lower, separator);
    out += ')';
}

}  // namespace

std::string TypedSizeText(const SideValues& Values, std::string_view Separator) {
    std::string text;
    AppendTypedSize(text, Values, Separator);
    return text;
}

std::string SideCallout(const SideValues& Values, std::string_view Class, std::string_view Separator) {
    std::string callout;
    callout.reserve(48 + Class.size());
    callout += Diameter;
    AppendTypedSize(callout, Values, Separator);
    callout += ' ';
    callout += Class;
    callout += ' ';
    AppendLimits(callout, Values, Separator);
    return callout;
}

std::string GeneralCallout(const SideValues& Values, std::string_view Separator) {
    std::string callout;
    callout.reserve(48);
    AppendTypedSize(callout, Values, Separator);
    callout += ' ';
    // Symmetric means that Upper equals minus Lower: 300 and -300 pass, while 300 and -200 are
    // written with both limits.
    if (Values.Tenths.Upper != -Values.Tenths.Lower) {
        AppendLimits(callout, Values, Separator);
        return callout;
    }
    // The magnitude in the deviations' format, without its sign: "±" carries both.
    SideValues magnitude = Values;
    // The pair is symmetric here, so if Upper is negative, Lower holds the same magnitude with a
    // plus.
    magnitude.Tenths.Upper = Values.Tenths.Upper < 0 ? Values.Tenths.Lower : Values.Tenths.Upper;
    const std::string deviation = FigureTextOf(magnitude, SideFigure::Upper, Separator);
    callout += PlusMinus;
    // Append from index 1 when the text begins with a plus, or "±+0,3" would come out; a zero has
    // no sign to skip.
    callout.append(deviation, !deviation.empty() && deviation.front() == '+' ? 1 : 0);
    return callout;
}

// Without a slash find gives npos and substr returns the whole text, so "H7" is its own class.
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
