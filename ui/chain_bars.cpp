/*
 * Turns the given rows into bars once, keeps them, and fits the widget's height to their count;
 * each repaint draws from the kept bars with the window's decimal separator.
 */
#include "ui/chain_bars.h"

#include <QPainter>

#include "core/tolerance_chain.h"
#include "ui/window_separator.h"

ChainBars::ChainBars(QWidget* parent) : QWidget(parent) { setMinimumHeight(ChainBarRowHeight); }

void ChainBars::Show(const std::vector<ChainRowFigures>& Rows) {
    bars_ = ChainBarsOf(Rows);
    setMinimumHeight(ChainBarsHeight(bars_.size()));
    updateGeometry();
    update();
}

QSize ChainBars::sizeHint() const { return {360, ChainBarsHeight(bars_.size())}; }

void ChainBars::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintChainBars(painter, rect(), bars_, WindowDecimalSeparator());
}
