/*
 * Keeps the picture made from the last figures and repaints it at the widget's current size.
 */
#include "ui/chain_histogram.h"

#include <QPainter>

#include "ui/window_separator.h"

ChainHistogram::ChainHistogram(QWidget* parent) : QWidget(parent) {
    setMinimumSize(320, 150);
    // Without auto-fill Qt would not paint the white Window colour behind the histogram.
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
}

void ChainHistogram::Show(const std::optional<ChainFigures>& Figures) {
    picture_ = ChainHistogramOf(Figures);
    update();
}

void ChainHistogram::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintChainHistogram(painter, rect(), picture_, WindowDecimalSeparator());
}
