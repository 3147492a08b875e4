#pragma once
// The histogram of a chain's Monte Carlo sums, with the result's limits (LSL,
// USL, red) and the worst-case (blue) and RSS (green) bounds drawn across it,
// painted by the routine the saved sheet paints it with (ui/sheet/chain_painter.h).
#include <QWidget>
#include <optional>
#include <vector>

#include "core/tolerance_chain.h"
#include "ui/sheet/chain_painter.h"

class ChainHistogram : public QWidget {
    Q_OBJECT
public:
    explicit ChainHistogram(QWidget* parent = nullptr);

    // Shows these figures; none (or no Monte Carlo) leaves the area empty but for the bounds.
    void Show(const std::optional<ChainFigures>& Figures);

    // The vertical lines drawn, in millimetres, for the tests and the legend.
    using Marks = ChainHistogramMarks;
    const std::optional<Marks>& Drawn() const { return picture_.Marks; }
    const std::vector<std::uint64_t>& Bins() const { return picture_.Bins; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ChainHistogramPicture picture_;
};
