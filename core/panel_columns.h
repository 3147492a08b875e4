#pragma once
// The shape of the result panel, for every front end: a column of the same
// figures for each side, in the order the panel lists them, with the caption
// the panel writes before a figure and the symbol a line of text names it by.
// A new figure is one more SideFigure, its cases below and its text in
// panel_texts; the window's labels and the text lines follow from here.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/panel_texts.h"

enum class Side : std::uint8_t { Hole, Shaft };

enum class SideFigure : std::uint8_t { Nominal, Upper, Lower, Tolerance, Max, Min };

// Every figure of a column, from the top of the panel down.
inline constexpr std::array kSideFigures{SideFigure::Nominal, SideFigure::Upper, SideFigure::Lower,
                                         SideFigure::Tolerance, SideFigure::Max, SideFigure::Min};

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

// The caption the panel writes before the figure ("T=", "Nmax=", "Nmin=");
// empty where the figure's place under the heading says what it is (the
// nominal size, the two deviations).
std::string_view PanelCaption(SideFigure Figure);

// The figure's symbol in a line of text ("ES"/"es", "EI"/"ei", "T", "Nmax",
// "Nmin"); empty for the nominal size, which the text writes once at its head.
std::string_view TextSymbol(Side Which, SideFigure Figure);

// The figure's key in pasmir-calc's JSON object of a side ("upper", "lower",
// "tolerance", "max", "min"); empty for the nominal size, the object's "size".
std::string_view JsonKey(SideFigure Figure);

// A column's texts in the order of its figures.
SideColumn<std::string> ColumnTexts(const SideTexts& Texts);
