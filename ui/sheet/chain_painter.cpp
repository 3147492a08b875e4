/*
 * Turns a tolerance chain's computed figures into two pictures, share bars and a histogram, and
 * paints them with a caller's painter. Each picture has a step that reduces core results to plain
 * drawing data and a step that draws that data, so all choices about ranges and absent values are
 * made before or apart from the pixels. Absent values travel as empty optionals down to the
 * drawing code, which leaves out their bar or line. Numbers pass through one helper that puts in
 * the caller's decimal separator.
 */
#include "ui/sheet/chain_painter.h"

#include <QColor>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <string>

#include "core/chain_json.h"
#include "ui/sheet/sheet_text.h"

namespace {

constexpr int kRowHeight = ChainBarRowHeight;
constexpr int kNameWidth = 110;
constexpr int kTextWidth = 62;

// Only the first point is replaced, which is enough for a single number: with a comma, "12.5"
// becomes "12,5", and a text without a point is left as it is.
QString Localised(std::string text, std::string_view separator) {
    const std::size_t point = text.find('.');
    if (point != std::string::npos) text.replace(point, 1, separator);
    return QString::fromStdString(text);
}

QString Percent(const std::optional<double>& share, std::string_view separator) {
    if (!share) return QStringLiteral("-");
    return Localised(RoundedText(*share, 1), separator) + QStringLiteral(" %");
}

}  // namespace

std::vector<ChainBar> ChainBarsOf(const std::vector<ChainRowFigures>& Rows) {
    std::vector<ChainBar> bars;
    for (const ChainRowFigures& row : Rows)
        bars.push_back({QString::fromStdString(row.Name), row.ContributionWorstCase, row.ContributionRss});
    return bars;
}

// The 4 extra pixels are the 2 left above the first row and 2 below the last: three rows take 58,
// and an empty chain takes 22, as one row does.
int ChainBarsHeight(std::size_t Count) { return kRowHeight * std::max<int>(1, static_cast<int>(Count)) + 4; }

void PaintChainBars(QPainter& Painter, const QRect& Area, const std::vector<ChainBar>& Bars,
                    std::string_view Separator) {
    const int left = Area.left();
    // In an area 400 wide the bars get 400 - 110 - 124 - 8 = 158 pixels. The floor of 40 keeps
    // them visible in a narrow area; below a width of 282 the per cent texts therefore run past
    // its right edge.
    const int barsWidth = std::max(40, Area.width() - kNameWidth - 2 * kTextWidth - 8);
    for (std::size_t i = 0; i < Bars.size(); ++i) {
        const ChainBar& bar = Bars[i];
        const int top = Area.top() + 2 + kRowHeight * static_cast<int>(i);
        Painter.setPen(Qt::black);
        // A row without a name is shown by its position counted from 1, so the third one reads
        // "3.".
        DrawSheetText(Painter, QRect(left, top, kNameWidth - 4, kRowHeight), Qt::AlignVCenter | Qt::AlignLeft,
                      bar.Name.isEmpty() ? QStringLiteral("%1.").arg(i + 1) : bar.Name);
        const auto draw = [&](const std::optional<double>& share, int offset, const QColor& colour) {
            if (!share) return;
            // The clamp holds the bar within its column, while the text beside it still gives the
            // unclamped share. Adding 0.5 rounds to the nearest pixel: 25 % of 158 is 39.5, drawn
            // as 40.
            const int length = static_cast<int>(barsWidth * std::clamp(*share, 0.0, 100.0) / 100.0 + 0.5);
            Painter.fillRect(QRect(left + kNameWidth, top + offset, length, kRowHeight / 2 - 2), colour);
        };
        draw(bar.WorstCase, 1, QColor(0x3a, 0x5f, 0xb0));
        draw(bar.Rss, kRowHeight / 2, QColor(0x3a, 0x9a, 0x4a));
        Painter.setPen(Qt::black);
        DrawSheetText(Painter, QRect(left + kNameWidth + barsWidth + 4, top, kTextWidth, kRowHeight),
                      Qt::AlignVCenter | Qt::AlignRight, Percent(bar.WorstCase, Separator));
        DrawSheetText(Painter, QRect(left + kNameWidth + barsWidth + 4 + kTextWidth, top, kTextWidth, kRowHeight),
                      Qt::AlignVCenter | Qt::AlignRight, Percent(bar.Rss, Separator));
    }
}

ChainHistogramPicture ChainHistogramOf(const std::optional<ChainFigures>& Figures) {
    ChainHistogramPicture picture;
    if (!Figures) return picture;
    ChainHistogramMarks marks;
    if (Figures->LimitMin) marks.LimitMin = ToDouble(*Figures->LimitMin);
    if (Figures->LimitMax) marks.LimitMax = ToDouble(*Figures->LimitMax);
    marks.WorstMin = ToDouble(Figures->WorstMin);
    marks.WorstMax = ToDouble(Figures->WorstMax);
    marks.RssMin = Figures->RssMin;
    marks.RssMax = Figures->RssMax;
    picture.Marks = marks;
    picture.Low = marks.WorstMin;
    picture.High = marks.WorstMax;
    if (marks.LimitMin) picture.Low = std::min(picture.Low, *marks.LimitMin);
    if (marks.LimitMax) picture.High = std::max(picture.High, *marks.LimitMax);
    // The bins bring their own range, which must replace the one worked out above: the painter
    // divides Low to High evenly among them, so another range would shift the bars against the
    // marks.
    if (const auto& mc = Figures->MonteCarlo; mc && !mc->Histogram.empty()) {
        // The core's bins span the samples, the worst case and the limits.
        picture.Bins = mc->Histogram;
        picture.Low = mc->HistogramLow;
        picture.High = mc->HistogramHigh;
    }
    // Painting divides by High - Low, so a range of no width is opened by half a unit each way: 12
    // to 12 becomes 11.5 to 12.5, with the marks in the middle.
    if (!(picture.High > picture.Low)) {
        picture.Low -= 0.5;
        picture.High += 0.5;
    }
    return picture;
}

void PaintChainHistogram(QPainter& Painter, const QRect& Area, const ChainHistogramPicture& Picture,
                         std::string_view Separator) {
    // The 20 pixels kept free above and below hold the 16-pixel lines of text drawn at the end.
    const QRectF area = QRectF(Area).adjusted(6, 20, -6, -20);
    Painter.setPen(Qt::gray);
    Painter.drawLine(area.bottomLeft(), area.bottomRight());
    if (!Picture.Marks) return;
    const ChainHistogramMarks& marks = *Picture.Marks;
    const double low = Picture.Low;
    const double span = Picture.High - low;
    // Maps a value linearly onto the width: with Low 10 and High 20, 12.5 lies a quarter of the
    // way across.
    const auto x = [&](double value) { return area.left() + (value - low) / span * area.width(); };
    const std::vector<std::uint64_t>& bins = Picture.Bins;
    if (!bins.empty()) {
        const std::uint64_t tallest = *std::max_element(bins.begin(), bins.end());
        const double width = area.width() / static_cast<double>(bins.size());
        Painter.setPen(Qt::NoPen);
        Painter.setBrush(QColor(0x9a, 0xb8, 0xd8));
        for (std::size_t i = 0; i < bins.size(); ++i) {
            // Skipping on a tallest bin of 0 also keeps the division below from dividing by zero.
            // Otherwise heights are relative to the tallest: 50 against 200 fills a quarter of the
            // height.
            if (tallest == 0 || bins[i] == 0) continue;
            const double height = area.height() * static_cast<double>(bins[i]) / static_cast<double>(tallest);
            Painter.drawRect(QRectF(area.left() + width * static_cast<double>(i), area.bottom() - height, width, height));
        }
    }
    const auto mark = [&](double value, const QColor& colour, Qt::PenStyle style) {
        QPen pen(colour, 2, style);
        Painter.setPen(pen);
        Painter.drawLine(QPointF(x(value), area.top()), QPointF(x(value), area.bottom()));
    };
    // The marks come after the bins so that the filled bars don't cover them.
    mark(marks.WorstMin, QColor(0, 0, 160), Qt::DashLine);
    mark(marks.WorstMax, QColor(0, 0, 160), Qt::DashLine);
    mark(marks.RssMin, QColor(0, 130, 0), Qt::DotLine);
    mark(marks.RssMax, QColor(0, 130, 0), Qt::DotLine);
    if (marks.LimitMin) mark(*marks.LimitMin, QColor(200, 0, 0), Qt::SolidLine);
    if (marks.LimitMax) mark(*marks.LimitMax, QColor(200, 0, 0), Qt::SolidLine);
    Painter.setPen(Qt::black);
    const QRectF legend(area.left(), area.bottom() + 3, area.width(), 16);
    DrawSheetText(Painter, legend, Qt::AlignLeft | Qt::AlignVCenter, Localised(RoundedText(low, 4), Separator));
    DrawSheetText(Painter, legend, Qt::AlignRight | Qt::AlignVCenter,
                  Localised(RoundedText(Picture.High, 4), Separator));
    DrawSheetText(Painter, QRectF(area.left(), Area.top() + 2, area.width(), 16), Qt::AlignHCenter | Qt::AlignVCenter,
                  QStringLiteral("granice (czerwone), najgorszy przypadek (niebieskie), RSS (zielone)"));
}
