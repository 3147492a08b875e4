#include "core/sheet_content.h"

#include "core/chain_json.h"
#include "core/client_measures.h"
#include "engine/proc.h"

namespace {

// Where the open diagram puts its zero line: half way down the gained strip,
// as "Graficznie" computes it.
constexpr std::int32_t UsualZeroLineY = kNormalClientHeight + (kTallClientHeight - kNormalClientHeight) / 2;

// The lines of a text, without their line ends; a last line end adds none.
void AddLines(std::vector<std::string>& lines, const std::string& text) {
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
}

}  // namespace

std::string DiagramCaption(std::string_view SizeText) { return "wym. nomin. = " + std::string(SizeText); }

DiagramInputs OpenDiagram(const DiagramFigures& Figures) {
    DiagramInputs in;
    in.DiagramTop = kNormalClientHeight;
    in.ZeroLineY = UsualZeroLineY;
    in.ClientWidth = kClientWidth;
    in.ClientHeight = kTallClientHeight;
    in.OuterWidth = kClientWidth;
    return WithFigures(in, Figures);
}

DiagramFigures FreshDiagramOf(const ComputedResult& Result) {
    DiagramFigures figures;
    // A hole shown with a message is the first side of a fit whose shaft has no value.
    figures.ValueFound = Result.Shaft.has_value() || (Result.Hole.has_value() && Result.Errors.empty());
    figures.HoleValid = Result.Hole.has_value();
    figures.ShaftValid = Result.Shaft.has_value();
    if (Result.Hole) {
        figures.HoleUpper = Millimetres(Result.Hole->Tenths.Upper);
        figures.HoleLower = Millimetres(Result.Hole->Tenths.Lower);
    }
    if (Result.Shaft) {
        figures.ShaftUpper = Millimetres(Result.Shaft->Tenths.Upper);
        figures.ShaftLower = Millimetres(Result.Shaft->Tenths.Lower);
    }
    return figures;
}

std::vector<std::string> SheetLines(const ComputedResult& Result, std::string_view Separator) {
    std::vector<std::string> lines;
    AddLines(lines, ResultText(Result, Separator));
    return lines;
}

void AddBarClasses(DiagramTexts& Texts, const ComputedResult& Result) {
    const std::string& classes = Result.Designation;
    const std::size_t slash = classes.find('/');
    if (slash != std::string::npos) {
        Texts.HoleClass = classes.substr(0, slash);
        Texts.ShaftClass = classes.substr(slash + 1);
        return;
    }
    Texts.HoleClass = Result.Hole ? classes : std::string();
    Texts.ShaftClass = Result.Shaft ? classes : std::string();
}

SheetContent SheetOfComputation(const ComputedResult& Result, std::string_view SizeText,
                                std::string_view Separator) {
    SheetContent sheet;
    sheet.Lines = SheetLines(Result, Separator);
    sheet.Diagram = OpenDiagram(FreshDiagramOf(Result));
    sheet.Texts.Caption = DiagramCaption(SizeText);
    // The panel writes the deviations of the sides it shows; the diagram draws
    // a bar's texts only with its bar.
    if (Result.Hole) {
        const SideTexts hole = SideTextsOf(*Result.Hole, Separator);
        sheet.Texts.HoleUpper = hole.Upper;
        sheet.Texts.HoleLower = hole.Lower;
    }
    if (Result.Shaft) {
        const SideTexts shaft = SideTextsOf(*Result.Shaft, Separator);
        sheet.Texts.ShaftUpper = shaft.Upper;
        sheet.Texts.ShaftLower = shaft.Lower;
    }
    AddBarClasses(sheet.Texts, Result);
    return sheet;
}

ChainSheetContent ChainSheetOf(const ChainFigures& Figures, std::string_view Separator) {
    ChainSheetContent sheet;
    sheet.Lines.emplace_back(ChainSheetTitle);
    AddLines(sheet.Lines, ChainText(Figures, Separator));
    sheet.Figures = Figures;
    sheet.Separator = std::string(Separator);
    return sheet;
}
