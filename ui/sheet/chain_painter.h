#pragma once
// The one routine that paints each of a tolerance chain's two pictures: the
// rows' shares as bars and the histogram of the Monte Carlo sums. The dialog
// "Łańcuch wymiarowy" paints its controls through them, and the saved sheet
// of the chain's results its pictures, so the two cannot differ. Each paints
// in the painter's font, its numbers with the separator given (the window's).
#include <QRect>
#include <QString>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/tolerance_chain.h"

class QPainter;

// What the dialog writes above the bars.
inline constexpr const char* ChainBarsCaption =
    "Udział w najgorszym przypadku (niebieski) i w sumie kwadratów (zielony):";

// A row's shares of the worst case (blue) and of the sum of squares (green),
// the per cent written beside them.
struct ChainBar {
    QString Name;
    std::optional<double> WorstCase, Rss;  // per cent
};

std::vector<ChainBar> ChainBarsOf(const std::vector<ChainRowFigures>& Rows);

// The height of a row's two bars, and the height the bars take, one row of
// them at least.
inline constexpr int ChainBarRowHeight = 18;
int ChainBarsHeight(std::size_t Count);

// The bars from the top-left corner of Area, the names and the texts taking
// their fixed widths and the bars the rest of its width.
void PaintChainBars(QPainter& Painter, const QRect& Area, const std::vector<ChainBar>& Bars,
                    std::string_view Separator);

// The vertical lines the histogram draws, in millimetres.
struct ChainHistogramMarks {
    std::optional<double> LimitMin, LimitMax;
    double WorstMin = 0, WorstMax = 0, RssMin = 0, RssMax = 0;
};

// The histogram of the sums, from Low to High, with the result's limits (red),
// the worst-case (blue) and the RSS (green) bounds drawn across it.
struct ChainHistogramPicture {
    std::optional<ChainHistogramMarks> Marks;  // none: no figures, an empty area
    std::vector<std::uint64_t> Bins;          // none without a Monte Carlo
    double Low = 0, High = 1;
};

ChainHistogramPicture ChainHistogramOf(const std::optional<ChainFigures>& Figures);

// The histogram filling Area: its legend above, the ends of its scale below.
void PaintChainHistogram(QPainter& Painter, const QRect& Area, const ChainHistogramPicture& Picture,
                         std::string_view Separator);
