#pragma once
// Each row's shares of a chain's worst case (blue) and of its sum of squares
// (green) as bars, with the per cent written beside them: the row to tighten
// is the longest bar. Painted by the routine the saved sheet paints them with
// (ui/sheet/chain_painter.h).
#include <QWidget>
#include <vector>

#include "ui/sheet/chain_painter.h"

struct ChainRowFigures;

class ChainBars : public QWidget {
    Q_OBJECT
public:
    explicit ChainBars(QWidget* parent = nullptr);

    using Bar = ChainBar;
    void Show(const std::vector<ChainRowFigures>& Rows);
    const std::vector<Bar>& Bars() const { return bars_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<Bar> bars_;
};
