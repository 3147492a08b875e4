#include "ui/chain_histogram.h"

#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <string>

#include "core/chain_json.h"
#include "ui/window_separator.h"

ChainHistogram::ChainHistogram(QWidget* parent) : QWidget(parent) {
    setMinimumSize(320, 150);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
}

void ChainHistogram::Show(const std::optional<ChainFigures>& Figures) {
    marks_.reset();
    bins_.clear();
    if (Figures) {
        Marks marks;
        if (Figures->LimitMin) marks.LimitMin = ToDouble(*Figures->LimitMin);
        if (Figures->LimitMax) marks.LimitMax = ToDouble(*Figures->LimitMax);
        marks.WorstMin = ToDouble(Figures->WorstMin);
        marks.WorstMax = ToDouble(Figures->WorstMax);
        marks.RssMin = Figures->RssMin;
        marks.RssMax = Figures->RssMax;
        marks_ = marks;
        low_ = marks.WorstMin;
        high_ = marks.WorstMax;
        if (marks.LimitMin) low_ = std::min(low_, *marks.LimitMin);
        if (marks.LimitMax) high_ = std::max(high_, *marks.LimitMax);
        if (const auto& mc = Figures->MonteCarlo; mc && !mc->Histogram.empty()) {
            // The core's bins span the samples, the worst case and the limits.
            bins_ = mc->Histogram;
            low_ = mc->HistogramLow;
            high_ = mc->HistogramHigh;
        }
        if (!(high_ > low_)) {
            low_ -= 0.5;
            high_ += 0.5;
        }
    }
    update();
}

void ChainHistogram::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF area = QRectF(rect()).adjusted(6, 20, -6, -20);
    painter.setPen(Qt::gray);
    painter.drawLine(area.bottomLeft(), area.bottomRight());
    if (!marks_) return;
    const double span = high_ - low_;
    const auto x = [&](double value) { return area.left() + (value - low_) / span * area.width(); };
    if (!bins_.empty()) {
        const std::uint64_t tallest = *std::max_element(bins_.begin(), bins_.end());
        const double width = area.width() / static_cast<double>(bins_.size());
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x9a, 0xb8, 0xd8));
        for (std::size_t i = 0; i < bins_.size(); ++i) {
            if (tallest == 0 || bins_[i] == 0) continue;
            const double height = area.height() * static_cast<double>(bins_[i]) / static_cast<double>(tallest);
            painter.drawRect(QRectF(area.left() + width * static_cast<double>(i), area.bottom() - height, width, height));
        }
    }
    const auto mark = [&](double value, const QColor& colour, Qt::PenStyle style) {
        QPen pen(colour, 2, style);
        painter.setPen(pen);
        painter.drawLine(QPointF(x(value), area.top()), QPointF(x(value), area.bottom()));
    };
    mark(marks_->WorstMin, QColor(0, 0, 160), Qt::DashLine);
    mark(marks_->WorstMax, QColor(0, 0, 160), Qt::DashLine);
    mark(marks_->RssMin, QColor(0, 130, 0), Qt::DotLine);
    mark(marks_->RssMax, QColor(0, 130, 0), Qt::DotLine);
    if (marks_->LimitMin) mark(*marks_->LimitMin, QColor(200, 0, 0), Qt::SolidLine);
    if (marks_->LimitMax) mark(*marks_->LimitMax, QColor(200, 0, 0), Qt::SolidLine);
    painter.setPen(Qt::black);
    const QRectF legend(area.left(), area.bottom() + 3, area.width(), 16);
    const auto number = [](double value) {
        std::string text = RoundedText(value, 4);
        const std::size_t point = text.find('.');
        if (point != std::string::npos) text.replace(point, 1, WindowDecimalSeparator());
        return QString::fromStdString(text);
    };
    painter.drawText(legend, Qt::AlignLeft | Qt::AlignVCenter, number(low_));
    painter.drawText(legend, Qt::AlignRight | Qt::AlignVCenter, number(high_));
    painter.drawText(QRectF(area.left(), 2, area.width(), 16), Qt::AlignHCenter | Qt::AlignVCenter,
                     QStringLiteral("granice (czerwone), najgorszy przypadek (niebieskie), RSS (zielone)"));
}
