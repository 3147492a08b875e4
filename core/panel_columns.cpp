/*
 * Answers for a side's captions, symbols and keys from the figure table's rows, so that no second
 * list has to be kept in step.
 */
#include "core/panel_columns.h"

std::string_view SideHeading(Side Which) { return Which == Side::Hole ? "Otwór:" : "Wałek:"; }

std::string_view PanelCaption(SideFigure Figure) { return FigureRow(Figure).Caption; }

std::string_view TextSymbol(Side Which, SideFigure Figure) {
    return Which == Side::Hole ? FigureRow(Figure).HoleSymbol : FigureRow(Figure).ShaftSymbol;
}

std::string_view JsonKey(SideFigure Figure) { return FigureRow(Figure).JsonKey; }

SideColumn<std::string> ColumnTexts(const SideTexts& Texts) {
    SideColumn<std::string> column;
    // The row gives both the slot and the member.
    for (const FigureSpec& row : kFigureTable) column[row.Figure] = Texts.*row.Text;
    return column;
}
