#include "ui/chain_bars.h"

#include <QPainter>
#include <string>

#include "core/chain_json.h"
#include "core/tolerance_chain.h"
#include "ui/window_separator.h"

namespace {

constexpr int kRowHeight = 18;
constexpr int kNameWidth = 110;
constexpr int kTextWidth = 62;

QString Percent(const std::optional<double>& share) {
    if (!share) return QStringLiteral("-");
    std::string text = RoundedText(*share, 1);
    const std::size_t point = text.find('.');
    if (point != std::string::npos) text.replace(point, 1, WindowDecimalSeparator());
    return QString::fromStdString(text) + QStringLiteral(" %");
}

}  // namespace

ChainBars::ChainBars(QWidget* parent) : QWidget(parent) { setMinimumHeight(kRowHeight); }

void ChainBars::Show(const std::vector<ChainRowFigures>& Rows) {
    bars_.clear();
    for (const ChainRowFigures& row : Rows)
        bars_.push_back({QString::fromStdString(row.Name), row.ContributionWorstCase, row.ContributionRss});
    setMinimumHeight(kRowHeight * std::max<int>(1, static_cast<int>(bars_.size())) + 4);
    updateGeometry();
    update();
}

QSize ChainBars::sizeHint() const {
    return {360, kRowHeight * std::max<int>(1, static_cast<int>(bars_.size())) + 4};
}

void ChainBars::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int barsWidth = std::max(40, width() - kNameWidth - 2 * kTextWidth - 8);
    for (std::size_t i = 0; i < bars_.size(); ++i) {
        const Bar& bar = bars_[i];
        const int top = 2 + kRowHeight * static_cast<int>(i);
        painter.setPen(Qt::black);
        painter.drawText(QRect(0, top, kNameWidth - 4, kRowHeight), Qt::AlignVCenter | Qt::AlignLeft,
                         bar.Name.isEmpty() ? QStringLiteral("%1.").arg(i + 1) : bar.Name);
        const auto draw = [&](const std::optional<double>& share, int offset, const QColor& colour) {
            if (!share) return;
            const int length = static_cast<int>(barsWidth * std::clamp(*share, 0.0, 100.0) / 100.0 + 0.5);
            painter.fillRect(QRect(kNameWidth, top + offset, length, kRowHeight / 2 - 2), colour);
        };
        draw(bar.WorstCase, 1, QColor(0x3a, 0x5f, 0xb0));
        draw(bar.Rss, kRowHeight / 2, QColor(0x3a, 0x9a, 0x4a));
        painter.setPen(Qt::black);
        painter.drawText(QRect(kNameWidth + barsWidth + 4, top, kTextWidth, kRowHeight), Qt::AlignVCenter | Qt::AlignRight,
                         Percent(bar.WorstCase));
        painter.drawText(QRect(kNameWidth + barsWidth + 4 + kTextWidth, top, kTextWidth, kRowHeight),
                         Qt::AlignVCenter | Qt::AlignRight, Percent(bar.Rss));
    }
}
