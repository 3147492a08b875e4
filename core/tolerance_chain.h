#pragma once
// The figures of a tolerance chain (core/chain_request.h). Each row i has a
// factor a_i (its sign or sensitivity), a nominal N_i and a zone from
// N_i + lower_i to N_i + upper_i of width T_i and middle M_i. The result
//   nominal   sum a_i N_i
//   mean      sum a_i M_i
//   worst case  mean -/+ sum |a_i| T_i / 2                 (arithmetic method)
//   RSS         mean -/+ sqrt(sum (a_i T_i / 2)^2)          (root sum of squares)
// as the handbooks of dimensional chains give them (Fortini, "Dimensioning
// for interchangeable manufacture", 1967; Spotts, "Dimensioning and
// tolerancing for quantity production", 1983); the mean is taken
// on the zones' middles, so an asymmetric zone (H7: 0..+0,025) is centred
// where its parts are, not on its nominal. Each row's share of the worst case
// is |a_i| T_i / 2 over their sum, its share of the variance (a_i T_i / 2)^2
// over theirs, in per cent. The nominal, mean and worst case are exact.
//
// Monte Carlo draws each row within its zone: normal about the middle with
// sigma = T / (6 Cp), uniform over the zone, or triangular over it (peak at
// the middle), and sums them with the factors. The quantiles are those of the
// samples by linear interpolation between order statistics (Hyndman and Fan,
// "Sample quantiles in statistical packages", 1996, definition 7).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/chain_request.h"
#include "core/exact_decimal.h"

inline constexpr double ChainLowQuantile = 0.00135;   // 0,135 %: the mean - 3 sigma of a normal
inline constexpr double ChainHighQuantile = 0.99865;  // 99,865 %

struct ChainRowFigures {
    std::string Name;
    ExactDecimal Nominal, Upper, Lower, Mean;  // the row's own dimension, before its factor
    // In per cent; none when every row has a zone of width 0.
    std::optional<double> ContributionWorstCase, ContributionRss;
};

struct MonteCarloFigures {
    std::uint64_t Samples = 0, Seed = 0;
    double Mean = 0, Std = 0, QuantileLow = 0, QuantileHigh = 0, Min = 0, Max = 0;
    // The fraction of the samples below the lower limit and above the upper, when given.
    std::optional<double> BelowMin, AboveMax;
    std::uint64_t CountBelowMin = 0, CountAboveMax = 0;
    // Counts of the samples in equal bins from HistogramLow to HistogramHigh.
    double HistogramLow = 0, HistogramHigh = 0;
    std::vector<std::uint64_t> Histogram;
};

struct ChainFigures {
    ExactDecimal Nominal, Mean, WorstMin, WorstMax;
    double RssMin = 0, RssMax = 0;
    std::optional<ExactDecimal> LimitMin, LimitMax;
    std::optional<MonteCarloFigures> MonteCarlo;  // none for 0 samples
    std::vector<ChainRowFigures> Rows;
};

struct ChainComputeOptions {
    unsigned Threads = 0;       // 0: the machine's processors; the figures do not depend on it
    int HistogramBins = 60;     // 0: no histogram
};

ChainFigures ComputeChain(const Chain& Chain, const ChainComputeOptions& Options = {});
