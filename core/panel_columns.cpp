/*
 * Maps each figure of a column to its caption, symbol and JSON key, and lays a side's texts out in
 * the same order. An empty result means that the figure has no such word, and callers have to
 * allow for it.
 */
#include "core/panel_columns.h"

std::string_view SideHeading(Side Which) { return Which == Side::Hole ? "Otwór:" : "Wałek:"; }

std::string_view PanelCaption(SideFigure Figure) {
    switch (Figure) {
        case SideFigure::Nominal:
        case SideFigure::Upper:
        case SideFigure::Lower: return {};
        case SideFigure::Tolerance: return "T=";
        case SideFigure::Max: return "Nmax=";
        case SideFigure::Min: return "Nmin=";
    }
    return {};
}

// A hole's deviations are written in capitals, a shaft's in small letters.
std::string_view TextSymbol(Side Which, SideFigure Figure) {
    const bool hole = Which == Side::Hole;
    switch (Figure) {
        case SideFigure::Nominal: return {};
        case SideFigure::Upper: return hole ? "ES" : "es";
        case SideFigure::Lower: return hole ? "EI" : "ei";
        case SideFigure::Tolerance: return "T";
        case SideFigure::Max: return "Nmax";
        case SideFigure::Min: return "Nmin";
    }
    return {};
}

// Unlike the text symbols, the keys are the same for hole and shaft.
std::string_view JsonKey(SideFigure Figure) {
    switch (Figure) {
        case SideFigure::Nominal: return {};
        case SideFigure::Upper: return "upper";
        case SideFigure::Lower: return "lower";
        case SideFigure::Tolerance: return "tolerance";
        case SideFigure::Max: return "max";
        case SideFigure::Min: return "min";
    }
    return {};
}

// The order must match the enumerators of SideFigure, since a column is indexed by their values;
// two texts swapped here would appear under each other's captions.
SideColumn<std::string> ColumnTexts(const SideTexts& Texts) {
    return {{Texts.Nominal, Texts.Upper, Texts.Lower, Texts.Tolerance, Texts.Max, Texts.Min}};
}
