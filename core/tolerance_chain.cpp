/*
 * Computes the figures of a tolerance chain, a sum of sizes each weighted by its row's
 * sensitivity. ComputeChain reads the rows once and adds nominals, means and widths as 128-bit
 * integers, so the nominal, the mean and the worst-case limits come out exact; the root-sum-square
 * limits and the shares are doubles. When samples are asked for, the same pass collects each row's
 * shape and scale, and MonteCarlo runs last, because it needs the mean and the worst-case limits.
 * It works through its samples in blocks whose partial figures are merged in block order.
 */
#include "core/tolerance_chain.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/chain_sampler.h"
#include "core/chain_units.h"

namespace {

// Value / 2, exactly: the digits times 5, one place further right.
ExactDecimal HalfOf(ExactDecimal value) {
    // A zero would have no digit left once the trailing zeros are stripped below.
    if (value.IsZero()) return value;
    std::string digits;
    int carry = 0;
    for (auto it = value.Digits.rbegin(); it != value.Digits.rend(); ++it) {
        // At most 9 * 5 + 4 = 49, so the carry stays a single digit. 25 with exponent -3 becomes
        // 125 with exponent -4: 0.025 halves to 0.0125.
        const int product = (*it - '0') * 5 + carry;
        digits.push_back(static_cast<char>('0' + product % 10));
        carry = product / 10;
    }
    if (carry != 0) digits.push_back(static_cast<char>('0' + carry));
    std::reverse(digits.begin(), digits.end());
    std::int64_t exponent = value.Exponent - 1;
    // Keeps the digits short: 4 * 5 = 20 goes back to 2 with the exponent raised by one.
    while (!digits.empty() && digits.back() == '0') {
        digits.pop_back();
        ++exponent;
    }
    value.Digits = std::move(digits);
    value.Exponent = exponent;
    return value;
}

// Half of Twice * 10^Exponent: five times it one place further right, while
// five times it has room in 128 bits.
ExactDecimal HalfOfUnits(ChainWide twice, int exponent) {
    // The largest signed 128-bit value divided by 5; beyond it the multiplication would overflow,
    // and the digits are halved as text instead.
    constexpr ChainWide Room = static_cast<ChainWide>((~static_cast<unsigned __int128>(0)) >> 1) / 5;
    if (twice <= Room && twice >= -Room) return DecimalOfUnits(twice * 5, exponent - 1);
    return HalfOf(DecimalOfUnits(twice, exponent));
}

// One factor is widened before multiplying, so two 64-bit values cannot overflow.
ChainWide Product(std::int64_t a, std::int64_t b) { return static_cast<ChainWide>(a) * b; }

// A product of units, in millimetres.
double Millimetres(ChainWide productUnits) {
    // Both factors count 10^-12, so their product counts 10^-24.
    return static_cast<double>(productUnits) / 1e24;
}

ExactDecimal Exact(std::int64_t units) { return DecimalOfUnits(units, -ChainDecimals); }

// One block's partial figures. Each block writes only its own element, so the threads need no
// lock.
struct BlockFigures {
    double Sum = 0, Min = 0, Max = 0, SquaredDeviations = 0;
    std::uint64_t Below = 0, Above = 0;
};

// The order statistic of rank k (0-based) of the samples; may reorder the samples
// from First on, all of which are at least those before First.
double OrderStatistic(std::vector<double>& samples, std::size_t first, std::size_t k) {
    // Afterwards the samples behind k are none of them smaller than samples[k]; Quantiles relies
    // on this. First must not exceed k.
    std::nth_element(samples.begin() + static_cast<std::ptrdiff_t>(first),
                     samples.begin() + static_cast<std::ptrdiff_t>(k), samples.end());
    return samples[k];
}

// Definition 7 of Hyndman and Fan at the probabilities low < high.
std::pair<double, double> Quantiles(std::vector<double>& samples, double low, double high) {
    const std::size_t n = samples.size();
    // With 5 samples and p = 0.3 the rank is 1.2: the result lies 0.2 of the way from sample 1 to
    // sample 2 in sorted order, counted from 0.
    const auto rank = [&](double p) { return static_cast<double>(n - 1) * p; };
    const auto kLow = static_cast<std::size_t>(std::floor(rank(low)));
    const auto kHigh = static_cast<std::size_t>(std::floor(rank(high)));
    // Between an order statistic and the next: the next is the least of those above it.
    const auto at = [&](double h, std::size_t k, std::size_t first) {
        const double below = OrderStatistic(samples, first, k);
        // The largest sample has no next one to interpolate towards.
        if (k + 1 >= n) return below;
        const double above = *std::min_element(samples.begin() + static_cast<std::ptrdiff_t>(k + 1), samples.end());
        return below + (h - static_cast<double>(k)) * (above - below);
    };
    const double q1 = at(rank(low), kLow, 0);
    // Must follow q1: that selection left everything behind kLow at least as large, so only the
    // tail is searched. When both ranks fall on the same k, the search starts again from 0.
    const double q2 = at(rank(high), kHigh, kHigh > kLow ? kLow + 1 : 0);
    return {q1, q2};
}

// Needs at least one sample, since the first block's figures seed the extremes. The mean must be
// complete before the pass over the squared deviations.
MonteCarloFigures MonteCarlo(const Chain& chain, double centre, const std::vector<SampledTerm>& terms,
                             double worstMin, double worstMax, const ChainComputeOptions& options) {
    MonteCarloFigures mc;
    mc.Samples = chain.Samples;
    mc.Seed = chain.Seed;
    std::vector<double> samples = DrawChainSamples(centre, terms, chain.Samples, chain.Seed, options.Threads);
    const std::uint64_t n = chain.Samples;
    // Rounded up, so a shorter last block takes the remainder: 10 samples in blocks of 4 would
    // make 3 blocks.
    const std::uint64_t blocks = (n + ChainBlockSamples - 1) / ChainBlockSamples;
    const bool hasMin = chain.Min.has_value(), hasMax = chain.Max.has_value();
    // The 0.0 is not compared with anything: each use of the limit is guarded by hasMin, as usl is
    // by hasMax.
    const double lsl = hasMin ? static_cast<double>(*chain.Min) / 1e12 : 0.0;
    const double usl = hasMax ? static_cast<double>(*chain.Max) / 1e12 : 0.0;
    const auto blockRange = [&](std::uint64_t b) {
        const std::size_t first = static_cast<std::size_t>(b * ChainBlockSamples);
        return std::pair<std::size_t, std::size_t>(first, static_cast<std::size_t>(std::min<std::uint64_t>(n, first + ChainBlockSamples)));
    };
    std::vector<BlockFigures> figures(blocks);
    ForEachChainBlock(blocks, options.Threads, [&](std::uint64_t b) {
        const auto [first, last] = blockRange(b);
        BlockFigures& f = figures[b];
        // Seeded from a real sample; starting at 0 would give a false minimum for all-positive
        // sums.
        f.Min = f.Max = samples[first];
        for (std::size_t j = first; j < last; ++j) {
            const double x = samples[j];
            f.Sum += x;
            f.Min = std::min(f.Min, x);
            f.Max = std::max(f.Max, x);
            // Strict comparisons: a sample exactly on a limit counts as within it.
            f.Below += hasMin && x < lsl;
            f.Above += hasMax && x > usl;
        }
    });
    // Combined in block order, so that the sums do not depend on the threads.
    double sum = 0;
    mc.Min = figures.front().Min;
    mc.Max = figures.front().Max;
    for (const BlockFigures& f : figures) {
        sum += f.Sum;
        mc.Min = std::min(mc.Min, f.Min);
        mc.Max = std::max(mc.Max, f.Max);
        mc.CountBelowMin += f.Below;
        mc.CountAboveMax += f.Above;
    }
    mc.Mean = sum / static_cast<double>(n);
    ForEachChainBlock(blocks, options.Threads, [&](std::uint64_t b) {
        const auto [first, last] = blockRange(b);
        double squares = 0;
        for (std::size_t j = first; j < last; ++j) squares += (samples[j] - mc.Mean) * (samples[j] - mc.Mean);
        figures[b].SquaredDeviations = squares;
    });
    double squares = 0;
    for (const BlockFigures& f : figures) squares += f.SquaredDeviations;
    // Divides by n - 1, the sample estimate, which a single sample cannot give.
    mc.Std = n > 1 ? std::sqrt(squares / static_cast<double>(n - 1)) : 0.0;
    if (hasMin) mc.BelowMin = static_cast<double>(mc.CountBelowMin) / static_cast<double>(n);
    if (hasMax) mc.AboveMax = static_cast<double>(mc.CountAboveMax) / static_cast<double>(n);

    if (options.HistogramBins > 0) {
        // The range takes in the samples, the worst-case limits and any set limits, so all of them
        // can be drawn on one axis.
        double low = std::min(mc.Min, worstMin), high = std::max(mc.Max, worstMax);
        if (hasMin) low = std::min(low, lsl);
        if (hasMax) high = std::max(high, usl);
        // A range without width would make perMillimetre divide by zero; 50 to 50 becomes 49.5 to
        // 50.5.
        if (!(high > low)) {
            low -= 0.5;
            high += 0.5;
        }
        mc.HistogramLow = low;
        mc.HistogramHigh = high;
        const auto bins = static_cast<std::size_t>(options.HistogramBins);
        // Separate counts for each block keep threads from incrementing a shared bin.
        std::vector<std::vector<std::uint64_t>> counts(blocks, std::vector<std::uint64_t>(bins, 0));
        const double perMillimetre = static_cast<double>(bins) / (high - low);
        ForEachChainBlock(blocks, options.Threads, [&](std::uint64_t b) {
            const auto [first, last] = blockRange(b);
            for (std::size_t j = first; j < last; ++j) {
                // From 10 to 20 with 5 bins, 13 gives 1.5 and falls in bin 1; 20 gives 5 and is
                // put in the last bin, 4. The lower clamp keeps a negative value from being cast
                // to unsigned.
                const auto bin = static_cast<std::size_t>(std::max(0.0, (samples[j] - low) * perMillimetre));
                ++counts[b][std::min(bin, bins - 1)];
            }
        });
        mc.Histogram.assign(bins, 0);
        for (const auto& block : counts)
            for (std::size_t i = 0; i < bins; ++i) mc.Histogram[i] += block[i];
    }
    // Last: the selection reorders the samples.
    const auto [qLow, qHigh] = Quantiles(samples, ChainLowQuantile, ChainHighQuantile);
    mc.QuantileLow = qLow;
    mc.QuantileHigh = qHigh;
    return mc;
}

}  // namespace

ChainFigures ComputeChain(const Chain& Chain, const ChainComputeOptions& Options) {
    ChainFigures result;
    // The mean and half width are summed doubled, so no half is lost in integers. 50 +0.025/0
    // minus 20 ±0.01 gives 60.025 and 0.045, hence a mean of 30.0125 and limits of 29.99 and
    // 30.035.
    ChainWide nominal = 0, twiceMean = 0, twiceHalfWidth = 0;
    double squares = 0;
    // Each row's |a| T / 2 and (a T / 2)^2 in mm wait in its shares until the sums are known.
    std::vector<SampledTerm> terms;  // for Monte Carlo only
    const bool sampled = Chain.Samples > 0;
    result.Rows.reserve(Chain.Rows.size());
    if (sampled) terms.reserve(Chain.Rows.size());
    for (const ChainRow& row : Chain.Rows) {
        const std::int64_t a = row.Sensitivity;
        const std::int64_t width = row.Upper - row.Lower;
        nominal += Product(a, row.Nominal);
        twiceMean += Product(a, 2 * row.Nominal + row.Upper + row.Lower);
        const ChainWide spread = Product(a, width);  // a T
        // A negative sensitivity swaps which end of the row gives the maximum but still widens the
        // sum, so the size of the spread is added.
        twiceHalfWidth += spread < 0 ? -spread : spread;
        const double half = Millimetres(spread) / 2.0;  // a T / 2
        squares += half * half;
        SampledTerm term;
        switch (row.Distribution) {
            case ChainDistribution::Normal:
                term.Shape = SampledShape::Normal;
                // Cp = 1 puts the tolerance edges at three standard deviations: a spread of 0.06
                // gives 0.01, and Cp = 2 gives 0.005.
                term.Scale = Millimetres(spread) / (6.0 * row.Cp);
                break;
            case ChainDistribution::Uniform:
                term.Shape = SampledShape::Uniform;
                term.Scale = half;
                break;
            case ChainDistribution::Triangular:
                term.Shape = SampledShape::Triangular;
                term.Scale = half;
                break;
        }
        if (sampled) terms.push_back(term);

        ChainRowFigures& figures = result.Rows.emplace_back();
        figures.Name = row.Name;
        figures.ContributionWorstCase = std::fabs(half);
        figures.ContributionRss = half * half;
        AssignDecimalOfUnits(figures.Nominal, row.Nominal, -ChainDecimals);
        AssignDecimalOfUnits(figures.Upper, row.Upper, -ChainDecimals);
        AssignDecimalOfUnits(figures.Lower, row.Lower, -ChainDecimals);
        // Half of N + N + U + L units of 10^-12: five times it, in units of 10^-13.
        AssignDecimalOfUnits(figures.Mean, static_cast<ChainWide>(2 * row.Nominal + row.Upper + row.Lower) * 5,
                             -ChainDecimals - 1);
    }
    result.Nominal = DecimalOfUnits(nominal, -2 * ChainDecimals);
    result.Mean = HalfOfUnits(twiceMean, -2 * ChainDecimals);
    result.WorstMin = HalfOfUnits(twiceMean - twiceHalfWidth, -2 * ChainDecimals);
    result.WorstMax = HalfOfUnits(twiceMean + twiceHalfWidth, -2 * ChainDecimals);
    const double mean = ToDouble(result.Mean);
    const double rss = std::sqrt(squares);
    result.RssMin = mean - rss;
    result.RssMax = mean + rss;
    if (Chain.Min) result.LimitMin = Exact(*Chain.Min);
    if (Chain.Max) result.LimitMax = Exact(*Chain.Max);

    const double totalHalfWidth = Millimetres(twiceHalfWidth) / 2.0;
    for (std::size_t i = 0; i < result.Rows.size(); ++i) {
        ChainRowFigures& row = result.Rows[i];
        // Turns the stored half width into a percentage of the total: halves of 0.0125 and 0.01
        // give about 55.6 and 44.4. With no width at all the share is left empty instead of
        // dividing by zero.
        if (twiceHalfWidth > 0) row.ContributionWorstCase = 100.0 * *row.ContributionWorstCase / totalHalfWidth;
        else row.ContributionWorstCase.reset();
        if (squares > 0) row.ContributionRss = 100.0 * *row.ContributionRss / squares;
        else row.ContributionRss.reset();
    }
    if (sampled) {
        // The terms carry only shape and scale, so the chain's mean is passed as the centre.
        result.MonteCarlo = MonteCarlo(Chain, mean, terms, ToDouble(result.WorstMin), ToDouble(result.WorstMax), Options);
    }
    return result;
}
