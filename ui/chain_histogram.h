#pragma once
// The histogram of a chain's Monte Carlo sums, with the result's limits (LSL,
// USL, red) and the worst-case (blue) and RSS (green) bounds drawn across it.
#include <QWidget>
#include <optional>
#include <vector>

#include "core/tolerance_chain.h"

class ChainHistogram : public QWidget {
    Q_OBJECT
public:
    explicit ChainHistogram(QWidget* parent = nullptr);

    // Shows these figures; none (or no Monte Carlo) leaves the area empty but for the bounds.
    void Show(const std::optional<ChainFigures>& Figures);

    // The vertical lines drawn, in millimetres, for the tests and the legend.
    struct Marks {
        std::optional<double> LimitMin, LimitMax;
        double WorstMin = 0, WorstMax = 0, RssMin = 0, RssMax = 0;
    };
    const std::optional<Marks>& Drawn() const { return marks_; }
    const std::vector<std::uint64_t>& Bins() const { return bins_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<Marks> marks_;
    std::vector<std::uint64_t> bins_;
    double low_ = 0, high_ = 1;
};
