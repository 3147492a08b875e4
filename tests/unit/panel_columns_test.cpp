// The column type against itself: a figure the panel captions is named by the
// same symbol in the text lines, and every figure but the nominal size has a
// symbol and a JSON key of its own, so that the clipboard, pasmir-calc and the
// panel cannot name a figure differently or lose one.
#include <gtest/gtest.h>

#include <set>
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

TEST(PanelColumns, ColumnTextsFollowTheFigures) {
    const SideTexts texts{"nominal", "upper", "lower", "tolerance", "max", "min"};
    const SideColumn<std::string> column = ColumnTexts(texts);
    EXPECT_EQ(column[SideFigure::Nominal], texts.Nominal);
    EXPECT_EQ(column[SideFigure::Upper], texts.Upper);
    EXPECT_EQ(column[SideFigure::Lower], texts.Lower);
    EXPECT_EQ(column[SideFigure::Tolerance], texts.Tolerance);
    EXPECT_EQ(column[SideFigure::Max], texts.Max);
    EXPECT_EQ(column[SideFigure::Min], texts.Min);
}

}  // namespace
