#pragma once
// The shape of the result panel, for every front end: a column of the same
// figures for each side, in the order the panel lists them. The figure table
// below is the one place a figure is declared: its caption on the panel, its
// symbol in a line of text, its key in pasmir-calc's JSON object, how its text
// is written, where its labels stand, and the member of SideTexts that holds
// its text. The window's labels, the text lines, the JSON objects and the
// tests' columns all follow from it; a new figure is one more SideFigure, one
// more row and one more SideTexts member, and the checks below fail to compile
// until all three agree.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/exact_decimal.h"
#include "core/panel_texts.h"

enum class Side : std::uint8_t { Hole, Shaft };

enum class SideFigure : std::uint8_t { Nominal, Upper, Lower, Tolerance, Max, Min };
// The last enumerator above; the table must end with it.
inline constexpr SideFigure kLastSideFigure = SideFigure::Min;

// How a figure's text is written: the nominal size with as many digits as its
// size range needs (at least Digits), a deviation with a "+" when positive,
// any other figure plainly; each with Digits significant digits.
enum class FigureFormat : std::uint8_t { Nominal, Deviation, Plain };

// Where a figure of the hole's column stands in the results box (pixels of the
// box): the value's left edge and top, and the left edge of its caption when
// it has one. The shaft's column is the same, kShaftColumnShift to the right.
struct FigurePlace {
    int ValueLeft = 0;
    int Top = 0;
    int CaptionLeft = 0;
};
inline constexpr int kShaftColumnShift = 144;

struct FigureSpec {
    SideFigure Figure;
    // Written before the value on the panel ("T=", "Nmax="); empty where the
    // figure's place under the heading says what it is.
    std::string_view Caption;
    // In a line of text ("ES"/"es", "T"); empty for the nominal size, which
    // the text writes once at its head.
    std::string_view HoleSymbol;
    std::string_view ShaftSymbol;
    // In pasmir-calc's JSON object of a side; empty for the nominal size,
    // the object's "size".
    std::string_view JsonKey;
    FigureFormat Format;
    int Digits;
    ExactDecimal (SideValues::*Value)() const;  // the figure exactly; none for the nominal size
    FigurePlace Place;
    std::string SideTexts::*Text;
};

// Every figure of a column, from the top of the panel down. A hole's
// deviations are written in capitals, a shaft's in small letters (ISO 286).
inline constexpr std::array<FigureSpec, 6> kFigureTable{{
    {SideFigure::Nominal, "", "", "", "", FigureFormat::Nominal, 6, nullptr, {8, 48, 0}, &SideTexts::Nominal},
    {SideFigure::Upper, "", "ES", "es", "upper", FigureFormat::Deviation, 5, &SideValues::Upper, {80, 40, 0},
     &SideTexts::Upper},
    {SideFigure::Lower, "", "EI", "ei", "lower", FigureFormat::Deviation, 5, &SideValues::Lower, {80, 64, 0},
     &SideTexts::Lower},
    {SideFigure::Tolerance, "T=", "T", "T", "tolerance", FigureFormat::Plain, 5, &SideValues::Tolerance,
     {48, 88, 24}, &SideTexts::Tolerance},
    {SideFigure::Max, "Nmax=", "Nmax", "Nmax", "max", FigureFormat::Plain, 8, &SideValues::Max, {48, 104, 8},
     &SideTexts::Max},
    {SideFigure::Min, "Nmin=", "Nmin", "Nmin", "min", FigureFormat::Plain, 8, &SideValues::Min, {48, 120, 8},
     &SideTexts::Min},
}};

namespace figure_table_checks {
// Row i is figure i, and the last row is the last figure: no figure without a
// row, no row out of place.
constexpr bool RowsInFigureOrder() {
    for (std::size_t i = 0; i < kFigureTable.size(); ++i)
        if (kFigureTable[i].Figure != static_cast<SideFigure>(i)) return false;
    return kFigureTable.back().Figure == kLastSideFigure;
}
static_assert(RowsInFigureOrder(), "the figure table lists every SideFigure once, in order");
// Every member of SideTexts belongs to a row (a member without one would be
// neither written nor read).
static_assert(sizeof(SideTexts) == kFigureTable.size() * sizeof(std::string),
              "every SideTexts member is the text of one row of the figure table");
}  // namespace figure_table_checks

// Every figure of a column, from the top of the panel down.
inline constexpr std::array<SideFigure, kFigureTable.size()> kSideFigures = [] {
    std::array<SideFigure, kFigureTable.size()> figures{};
    for (std::size_t i = 0; i < figures.size(); ++i) figures[i] = kFigureTable[i].Figure;
    return figures;
}();

inline constexpr const FigureSpec& FigureRow(SideFigure Figure) {
    return kFigureTable[static_cast<std::size_t>(Figure)];
}

// One item per figure of a column (a text, a label, a place), in the order of
// kSideFigures.
template <class T>
struct SideColumn {
    std::array<T, kSideFigures.size()> Items{};

    T& operator[](SideFigure figure) { return Items[static_cast<std::size_t>(figure)]; }
    const T& operator[](SideFigure figure) const { return Items[static_cast<std::size_t>(figure)]; }
    auto begin() const { return Items.begin(); }
    auto end() const { return Items.end(); }
};

// "Otwór:" and "Wałek:", the headings of the two columns.
std::string_view SideHeading(Side Which);

// The heading of the fit line, below the columns.
inline constexpr std::string_view kFitLineHeading = "Luzy i wciski:";

// The row's caption, symbol and key (see FigureSpec).
std::string_view PanelCaption(SideFigure Figure);
std::string_view TextSymbol(Side Which, SideFigure Figure);
std::string_view JsonKey(SideFigure Figure);

// One figure's text as SideTextsOf writes it, for a text that needs no other.
std::string FigureTextOf(const SideValues& Values, SideFigure Figure, std::string_view Separator);

// A column's texts in the order of its figures.
SideColumn<std::string> ColumnTexts(const SideTexts& Texts);
