// The column type against itself: a figure the panel captions is named by the
// same symbol in the text lines, and every figure but the nominal size has a
// symbol and a JSON key of its own, so that the clipboard, pasmir-calc and the
// panel cannot name a figure differently or lose one.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <string>

#include "core/panel_columns.h"

namespace {

TEST(PanelColumns, ACaptionOnThePanelIsTheFiguresSymbolWithAnEqualsSign) {
    for (const Side side : {Side::Hole, Side::Shaft}) {
        for (const SideFigure figure : kSideFigures) {
            const std::string caption(PanelCaption(figure));
            if (caption.empty()) continue;
            EXPECT_EQ(caption, std::string(TextSymbol(side, figure)) + "=");
        }
    }
}

TEST(PanelColumns, EveryFigureButTheNominalSizeHasItsOwnSymbolAndKey) {
    for (const Side side : {Side::Hole, Side::Shaft}) {
        std::set<std::string> symbols, keys;
        for (const SideFigure figure : kSideFigures) {
            const std::string symbol(TextSymbol(side, figure));
            const std::string key(JsonKey(figure));
            if (figure == SideFigure::Nominal) {
                EXPECT_EQ(symbol, "");
                EXPECT_EQ(key, "");
                continue;
            }
            EXPECT_FALSE(symbol.empty());
            EXPECT_FALSE(key.empty());
            EXPECT_TRUE(symbols.insert(symbol).second) << symbol << " names two figures";
            EXPECT_TRUE(keys.insert(key).second) << key << " keys two figures";
        }
    }
}

// The hole's deviations are in capitals and the shaft's in small letters, as
// ISO 286 writes them; the other symbols are the same for both.
TEST(PanelColumns, OnlyTheDeviationsSymbolsDependOnTheSide) {
    for (const SideFigure figure : kSideFigures) {
        const std::string hole(TextSymbol(Side::Hole, figure));
        const std::string shaft(TextSymbol(Side::Shaft, figure));
        const bool deviation = figure == SideFigure::Upper || figure == SideFigure::Lower;
        EXPECT_EQ(hole != shaft, deviation) << hole << " / " << shaft;
    }
    EXPECT_EQ(TextSymbol(Side::Hole, SideFigure::Upper), "ES");
    EXPECT_EQ(TextSymbol(Side::Shaft, SideFigure::Lower), "ei");
}

// Each row's text member holds its own figure: a column of texts that differ
// in every figure comes back figure by figure, and no two rows share a member.
TEST(PanelColumns, EachRowHasATextMemberOfItsOwn) {
    SideTexts texts;
    for (const FigureSpec& row : kFigureTable) texts.*row.Text = "figure " + std::to_string(int(row.Figure));
    const SideColumn<std::string> column = ColumnTexts(texts);
    for (const FigureSpec& row : kFigureTable)
        EXPECT_EQ(column[row.Figure], "figure " + std::to_string(int(row.Figure)));
}

// H7 at 50 mm (ISO 286-2: ES = +25 um, EI = 0), every figure as its row writes it.
TEST(PanelColumns, TheRowsWriteTheFiguresOfAColumn) {
    const SideValues h7{NominalOf("50", 50.0), 50.0, SizeRanges::Tolerance, {250, 0, 250}};
    EXPECT_EQ(SideTextsOf(h7, ","), (SideTexts{.Nominal = "50",
                                              .Upper = "+0,025",
                                              .Lower = "0",
                                              .Tolerance = "0,025",
                                              .Max = "50,025",
                                              .Min = "50"}));
    const SideValues g6{NominalOf("50", 50.0), 50.0, SizeRanges::Tolerance, {-90, -250, 160}};
    EXPECT_EQ(SideTextsOf(g6, "."), (SideTexts{.Nominal = "50",
                                              .Upper = "-0.009",
                                              .Lower = "-0.025",
                                              .Tolerance = "0.016",
                                              .Max = "49.991",
                                              .Min = "49.975"}));
}

// Only the figures without a caption stand where the heading names them; no
// two labels of a column share a place.
TEST(PanelColumns, EveryFigureHasAPlaceOfItsOwn) {
    std::set<std::pair<int, int>> places;
    for (const FigureSpec& row : kFigureTable) {
        EXPECT_TRUE(places.insert({row.Place.ValueLeft, row.Place.Top}).second) << int(row.Figure);
        EXPECT_EQ(row.Caption.empty(), row.Place.CaptionLeft == 0) << int(row.Figure);
        if (!row.Caption.empty()) {
            EXPECT_LT(row.Place.CaptionLeft, row.Place.ValueLeft) << int(row.Figure);
        }
    }
}

}  // namespace
