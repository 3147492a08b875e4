// A chain's figures: worst case and RSS against their closed forms worked by
// hand, a chain of ISO classes against the single lookups, Monte Carlo against
// exact distributions (Irwin-Hall, normal, triangular) within 4 standard
// errors, the same figures for every number of threads, and the JSON and
// Polish text written from them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <variant>
#include <vector>

#include "core/chain_json.h"
#include "core/chain_request.h"
#include "core/tolerance_chain.h"
#include "support/built_data_test.h"

namespace {

Chain Built(const std::string& text) {
    auto chain = ChainOfText(text);
    if (const auto* error = std::get_if<ChainError>(&chain)) {
        ADD_FAILURE() << error->Message;
        return {};
    }
    return std::get<Chain>(chain);
}

ChainFigures Figures(const std::string& text, unsigned threads = 0, int bins = 60) {
    ChainComputeOptions options;
    options.Threads = threads;
    options.HistogramBins = bins;
    return ComputeChain(Built(text), options);
}

// Worked by hand: nominal 50 - 20 - 29,9 + 0,5*10 = 5,1;
// middles 50, 20,025, 29,88 and 10,175, so the mean is 50 - 20,025 - 29,88 + 5,0875 = 5,1825;
// half-widths |a| T/2: 0,1, 0,025, 0,02, 0,5*0,025 = 0,0125, summing to 0,1575;
// RSS sqrt(0,1^2 + 0,025^2 + 0,02^2 + 0,0125^2) = sqrt(0,01118125).
const char* const HandChain = R"({"rows": [
    {"name": "A", "nominal": 50, "upper": 0.1, "lower": -0.1},
    {"name": "B", "nominal": 20, "upper": 0.05, "lower": 0, "sign": -1},
    {"name": "C", "nominal": 29.9, "upper": 0, "lower": -0.04, "sign": -1},
    {"name": "D", "nominal": 10, "upper": 0.2, "lower": 0.15, "sensitivity": 0.5}], "samples": 0})";

TEST(ToleranceChain, WorstCaseAndRssAreTheirClosedForms) {
    const ChainFigures f = Figures(HandChain);
    EXPECT_EQ(DecimalText(f.Nominal), "5.1");
    EXPECT_EQ(DecimalText(f.Mean), "5.1825");
    EXPECT_EQ(DecimalText(f.WorstMin), "5.025");
    EXPECT_EQ(DecimalText(f.WorstMax), "5.34");
    const double rss = std::sqrt(0.01118125);
    EXPECT_NEAR(f.RssMin, 5.1825 - rss, 1e-12);
    EXPECT_NEAR(f.RssMax, 5.1825 + rss, 1e-12);
    EXPECT_FALSE(f.MonteCarlo);
    ASSERT_EQ(f.Rows.size(), 4u);
    const double worst[] = {0.1, 0.025, 0.02, 0.0125};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(*f.Rows[i].ContributionWorstCase, 100 * worst[i] / 0.1575, 1e-9);
        EXPECT_NEAR(*f.Rows[i].ContributionRss, 100 * worst[i] * worst[i] / 0.01118125, 1e-9);
    }
    EXPECT_EQ(DecimalText(f.Rows[2].Mean), "29.88");
    EXPECT_EQ(DecimalText(f.Rows[3].Mean), "10.175");
    EXPECT_EQ(DecimalText(f.Rows[3].Lower), "0.15");
}

// Figures that binary floating point would blur stay exact: 0,1 + 0,2 - 0,3 is 0, a
// factor of 1/3 written out to 12 places times 3 mm is 0,999999999999, and the
// largest lengths and factors keep every digit (checked with Python's decimal module).
TEST(ToleranceChain, ExactFiguresAreExact) {
    const ChainFigures f = Figures(R"({"rows": [
        {"nominal": 0.1, "upper": 0.0001, "lower": 0}, {"nominal": 0.2, "upper": 0, "lower": -0.0001},
        {"nominal": 0.3, "upper": 0, "lower": 0, "sign": -1},
        {"nominal": 3, "upper": 0.00003, "lower": 0.00001, "sensitivity": 0.333333333333},
        {"nominal": 999999.999999999999, "upper": 0, "lower": 0, "sensitivity": -1000}], "samples": 0})");
    EXPECT_EQ(DecimalText(f.Nominal), "-999999998.999999999001");
    EXPECT_EQ(DecimalText(f.Rows[3].Mean), "3.00002");
    EXPECT_EQ(DecimalText(f.Mean), "-999999998.99999333233433334");
}

TEST(ToleranceChain, ZonesOfWidthZeroHaveNoShares) {
    const ChainFigures f = Figures(R"({"rows": [{"nominal": 5, "upper": 0, "lower": 0}]})");
    EXPECT_FALSE(f.Rows[0].ContributionWorstCase);
    EXPECT_FALSE(f.Rows[0].ContributionRss);
    ASSERT_TRUE(f.MonteCarlo);
    EXPECT_EQ(f.MonteCarlo->Min, 5.0);
    EXPECT_EQ(f.MonteCarlo->Max, 5.0);
    EXPECT_EQ(f.MonteCarlo->Std, 0.0);
    EXPECT_EQ(f.MonteCarlo->QuantileLow, 5.0);
    EXPECT_NE(ChainJson(f).find("\"contribution_worst_case\": null, \"contribution_rss\": null"), std::string::npos);
}

class ChainLookups : public BuiltData {};

// The gap of a 50 H7 bore around a 50 g6 shaft is the fit's clearance, 9 to 50 um
// (ISO 286-2); written as one H7/g6 row it is the same, centred on 29,5 um.
TEST_F(ChainLookups, AChainOfClassesIsTheFitOfItsLookups) {
    const ChainFigures pair = Figures(R"({"rows": [{"size": 50, "class": "H7"},
        {"size": 50, "class": "g6", "sign": -1}], "samples": 0})");
    const ChainFigures fit = Figures(R"({"rows": [{"size": 50, "class": "H7/g6"}], "samples": 0})");
    for (const ChainFigures* f : {&pair, &fit}) {
        EXPECT_EQ(DecimalText(f->WorstMin), "0.009");
        EXPECT_EQ(DecimalText(f->WorstMax), "0.05");
        EXPECT_EQ(DecimalText(f->Mean), "0.0295");
    }
    EXPECT_EQ(DecimalText(pair.Nominal), "0");
    // RSS of the two zones, 25 and 16 um wide: 0,0295 -/+ sqrt(12,5^2 + 8^2) um.
    EXPECT_NEAR(pair.RssMax, 0.0295 + std::hypot(0.0125, 0.008), 1e-12);
    EXPECT_NEAR(*pair.Rows[0].ContributionWorstCase, 100 * 25.0 / 41.0, 1e-9);
    EXPECT_NEAR(*pair.Rows[1].ContributionRss, 100 * 64.0 / (156.25 + 64.0), 1e-9);
    EXPECT_EQ(DecimalText(pair.Rows[1].Upper), "-0.009");
    EXPECT_EQ(DecimalText(pair.Rows[1].Mean), "49.983");
}

// The issue's example chain, as pasmir-calc --json writes it without Monte Carlo:
// housing 50 H7 (+0,025/0), spacer 10 -/+ 0,05, length 120 m (-/+ 0,3) subtracted,
// play 20 H7/g6 (clearance 0,007 to 0,041).
TEST_F(ChainLookups, WritesTheFiguresAsJsonAndPolishText) {
    const ChainFigures f = Figures(R"({"rows": [{"name": "housing", "size": 50, "class": "H7", "sign": 1},
        {"name": "spacer", "nominal": 10, "upper": 0.05, "lower": -0.05, "sign": -1, "distribution": "uniform"},
        {"name": "length", "size": 120, "general": "m", "sensitivity": -1},
        {"name": "play", "size": 20, "class": "H7/g6", "sign": 1}], "limits": {"min": 0.1, "max": 0.5},
        "samples": 0})");
    // Nominal 50 - 10 - 120 + 0 = -80; mean 50,0125 - 10 - 120 + 0,024 = -79,9635;
    // half-widths 0,0125 + 0,05 + 0,3 + 0,017 = 0,3795; their squares sum to 0,09294525,
    // whose root is 0,3048692...
    EXPECT_EQ(ChainJson(f),
              "{\"schema\": 2, \"nominal\": -80, \"mean\": -79.9635, \"worst_case\": {\"min\": -80.343, \"max\": -79.584}, "
              "\"rss\": {\"min\": -80.268369, \"max\": -79.658631}, \"monte_carlo\": null, \"rows\": ["
              "{\"name\": \"housing\", \"nominal\": 50, \"upper\": 0.025, \"lower\": 0, \"mean\": 50.0125, "
              "\"contribution_worst_case\": 3.2938, \"contribution_rss\": 0.1681}, "
              "{\"name\": \"spacer\", \"nominal\": 10, \"upper\": 0.05, \"lower\": -0.05, \"mean\": 10, "
              "\"contribution_worst_case\": 13.1752, \"contribution_rss\": 2.6898}, "
              "{\"name\": \"length\", \"nominal\": 120, \"upper\": 0.3, \"lower\": -0.3, \"mean\": 120, "
              "\"contribution_worst_case\": 79.0514, \"contribution_rss\": 96.8312}, "
              "{\"name\": \"play\", \"nominal\": 0, \"upper\": 0.041, \"lower\": 0.007, \"mean\": 0.024, "
              "\"contribution_worst_case\": 4.4796, \"contribution_rss\": 0.3109}]}\n");
    EXPECT_EQ(ChainText(f, ","),
              "Wymiar zamykający: nominalny=-80 średni=-79,9635\n"
              "Najgorszy przypadek: min=-80,343 max=-79,584\n"
              "RSS: min=-80,268369 max=-79,658631\n"
              "Granice: min=0,1 max=0,5\n"
              "housing: nominalny=50 górna=+0,025 dolna=0 średni=50,0125 udział NP=3,29% udział RSS=0,17%\n"
              "spacer: nominalny=10 górna=+0,05 dolna=-0,05 średni=10 udział NP=13,18% udział RSS=2,69%\n"
              "length: nominalny=120 górna=+0,3 dolna=-0,3 średni=120 udział NP=79,05% udział RSS=96,83%\n"
              "play: nominalny=0 górna=+0,041 dolna=+0,007 średni=0,024 udział NP=4,48% udział RSS=0,31%\n");
}

// --- Monte Carlo ---------------------------------------------------------------

// The exact CDF of the sum of n uniforms on [0, 1] (Irwin 1927, Hall 1927).
double IrwinHall(int n, double x) {
    double sum = 0, factorial = 1, binomial = 1;
    for (int i = 1; i <= n; ++i) factorial *= i;
    for (int k = 0; k <= n && k <= x; ++k) {
        sum += (k % 2 ? -1 : 1) * binomial * std::pow(x - k, n);
        binomial = binomial * (n - k) / (k + 1);
    }
    return sum / factorial;
}

// Within 4 standard errors of a proportion p estimated from n samples.
void ExpectProportion(double observed, double p, double n, const std::string& what) {
    EXPECT_NEAR(observed, p, 4 * std::sqrt(p * (1 - p) / n) + 1e-12) << what;
}

std::string UniformRows(int n) {
    std::string rows;
    for (int i = 0; i < n; ++i) rows += std::string(i ? ", " : "") + R"({"nominal": 0, "upper": 1, "lower": 0, "distribution": "uniform"})";
    return rows;
}

TEST(ToleranceChainMonteCarlo, EqualUniformRowsFollowIrwinHall) {
    const int n = 4;
    const double samples = 400000;
    // Limits at 1 and 3,5: the fractions outside are F(1) = 1/24 and 1 - F(3,5) = F(0,5) = 1/384.
    const ChainFigures f = Figures(R"({"rows": [)" + UniformRows(n) +
                                       R"(], "limits": {"min": 1, "max": 3.5}, "samples": 400000, "seed": 29})",
                                   0, 16);
    ASSERT_TRUE(f.MonteCarlo);
    const MonteCarloFigures& mc = *f.MonteCarlo;
    EXPECT_EQ(DecimalText(f.WorstMin), "0");
    EXPECT_EQ(DecimalText(f.WorstMax), "4");
    // Mean n/2 and variance n/12.
    EXPECT_NEAR(mc.Mean, n / 2.0, 4 * std::sqrt(n / 12.0 / samples));
    // The variance of a sample variance is (mu4 - sigma^4 (n-3)/(n-1)) / n; for Irwin-Hall
    // mu4 = n/80 + n(n-1)/48 (sum of independent uniforms: 4th cumulant -n/120).
    const double variance = n / 12.0, mu4 = 3 * variance * variance - n / 120.0;
    EXPECT_NEAR(mc.Std * mc.Std, variance, 4 * std::sqrt((mu4 - variance * variance) / samples));
    ExpectProportion(*mc.BelowMin, 1.0 / 24, samples, "below 1");
    ExpectProportion(*mc.AboveMax, 1.0 / 384, samples, "above 3,5");
    // The histogram spans 0..4 in 16 bins: its running sums against the CDF.
    EXPECT_EQ(mc.HistogramLow, 0.0);
    EXPECT_EQ(mc.HistogramHigh, 4.0);
    double below = 0;
    for (std::size_t b = 0; b < mc.Histogram.size(); ++b) {
        below += static_cast<double>(mc.Histogram[b]);
        const double x = 0.25 * static_cast<double>(b + 1);
        ExpectProportion(below / samples, IrwinHall(n, x), samples, "F(" + std::to_string(x) + ")");
    }
    // The quantile at 0,135 %: F(q) = 0,00135 with F(q) = q^4/24 below 1.
    const double q = std::pow(24 * 0.00135, 0.25);
    const double density = std::pow(q, 3) / 6;
    EXPECT_NEAR(mc.QuantileLow, q, 4 * std::sqrt(0.00135 * 0.99865 / samples) / density);
    EXPECT_NEAR(mc.QuantileHigh, n - q, 4 * std::sqrt(0.00135 * 0.99865 / samples) / density);
    EXPECT_GE(mc.Min, 0.0);
    EXPECT_LT(mc.Max, 4.0);
}

// 20 normal rows of different widths and signs, one with Cp 2: the sum is normal with
// sigma^2 = sum (a T / (6 Cp))^2, and its 0,135 % and 99,865 % quantiles are the mean -/+ 3 sigma.
TEST(ToleranceChainMonteCarlo, NormalRowsSumToTheNormalOfTheirVariances) {
    std::string rows;
    double variance = 0, mean = 0;
    for (int i = 0; i < 20; ++i) {
        const double width = 0.01 * (i + 1), factor = i % 3 == 0 ? -1.5 : 1.0, cp = i == 7 ? 2.0 : 1.0;
        rows += std::string(i ? ", " : "") + "{\"nominal\": " + std::to_string(i) + ", \"upper\": " +
                RoundedText(width, 2) + ", \"lower\": 0, \"sensitivity\": " + RoundedText(factor, 1) +
                (i == 7 ? ", \"cp\": 2" : "") + "}";
        variance += std::pow(factor * width / (6 * cp), 2);
        mean += factor * (i + width / 2);
    }
    const double samples = 1000000, sigma = std::sqrt(variance);
    const ChainFigures f = Figures("{\"rows\": [" + rows + "], \"limits\": {\"max\": " + RoundedText(mean + 2 * sigma, 6) + "}}");
    ASSERT_TRUE(f.MonteCarlo);
    const MonteCarloFigures& mc = *f.MonteCarlo;
    EXPECT_EQ(mc.Samples, 1000000u);
    EXPECT_NEAR(ToDouble(f.Mean), mean, 1e-12);
    EXPECT_NEAR(mc.Mean, mean, 4 * sigma / std::sqrt(samples));
    EXPECT_NEAR(mc.Std, sigma, 4 * sigma / std::sqrt(2 * samples));
    // The standard error of a quantile: sqrt(p (1 - p) / n) / density at it.
    const double density3 = std::exp(-4.5) / std::sqrt(2 * M_PI) / sigma;
    const double quantileError = std::sqrt(0.00135 * 0.99865 / samples) / density3;
    EXPECT_NEAR(mc.QuantileLow, mean - 3 * sigma, 4 * quantileError);
    EXPECT_NEAR(mc.QuantileHigh, mean + 3 * sigma, 4 * quantileError);
    ExpectProportion(*mc.AboveMax, 0.5 * std::erfc(2 / std::sqrt(2.0)), samples, "above mean + 2 sigma");
    EXPECT_FALSE(mc.BelowMin);
}

// A triangular row over its zone has the variance (T/2)^2 / 6 and stays inside the zone.
TEST(ToleranceChainMonteCarlo, TriangularRowsHaveTheirVariance) {
    const ChainFigures f = Figures(R"({"rows": [{"nominal": 10, "upper": 0.3, "lower": -0.1,
        "distribution": "triangular"}], "limits": {"min": 9.9, "max": 10.0}, "samples": 200000})");
    const MonteCarloFigures& mc = *f.MonteCarlo;
    EXPECT_NEAR(mc.Mean, 10.1, 4 * std::sqrt(0.04 / 6 / 200000));
    EXPECT_NEAR(mc.Std * mc.Std, 0.04 / 6, 0.04 / 6 * 4 * std::sqrt(0.8 / 200000));
    EXPECT_GT(mc.Min, 9.9);
    EXPECT_LT(mc.Max, 10.3);
    EXPECT_EQ(*mc.BelowMin, 0.0);
    // Below the middle less a quarter of the zone, half-width 0,2: F = (0,5)^2 / 2 = 1/8.
    ExpectProportion(1 - *mc.AboveMax, 0.125, 200000, "below 10,0");
}

bool SameFigures(const MonteCarloFigures& a, const MonteCarloFigures& b) {
    return a.Mean == b.Mean && a.Std == b.Std && a.QuantileLow == b.QuantileLow && a.QuantileHigh == b.QuantileHigh &&
           a.Min == b.Min && a.Max == b.Max && a.CountBelowMin == b.CountBelowMin &&
           a.CountAboveMax == b.CountAboveMax && a.Histogram == b.Histogram;
}

TEST(ToleranceChainMonteCarlo, TheSeedGivesTheSameFiguresOnAnyNumberOfThreads) {
    const std::string chain = R"({"rows": [{"nominal": 50, "upper": 0.025, "lower": 0},
        {"nominal": 10, "upper": 0.05, "lower": -0.05, "sign": -1, "distribution": "uniform"},
        {"nominal": 40, "upper": 0.1, "lower": -0.3, "sign": -1, "distribution": "triangular"}],
        "limits": {"min": -0.1, "max": 0.2}, "samples": 300001, "seed": )";
    const ChainFigures one = Figures(chain + "5}", 1);
    for (const unsigned threads : {2u, 3u, 8u, 0u}) {
        const ChainFigures many = Figures(chain + "5}", threads);
        EXPECT_TRUE(SameFigures(*one.MonteCarlo, *many.MonteCarlo)) << threads;
        EXPECT_EQ(ChainJson(one), ChainJson(many)) << threads;
    }
    const ChainFigures other = Figures(chain + "6}", 2);
    EXPECT_FALSE(SameFigures(*one.MonteCarlo, *other.MonteCarlo));
    EXPECT_EQ(DecimalText(one.WorstMin), DecimalText(other.WorstMin));
}

// The figures of one seed on this machine, which every machine must give: the
// generator, the ziggurat and the sums are fixed sequences of IEEE operations.
TEST(ToleranceChainMonteCarlo, TheSeedGivesTheseFiguresOnEveryMachine) {
    const ChainFigures f = Figures(R"({"rows": [{"nominal": 50, "upper": 0.025, "lower": 0},
        {"nominal": 10, "upper": 0.05, "lower": -0.05, "sign": -1, "distribution": "uniform"},
        {"nominal": 40, "upper": 0.1, "lower": -0.3, "sign": -1, "distribution": "triangular"}],
        "limits": {"min": -0.1, "max": 0.2}, "samples": 20000, "seed": 1})", 3);
    const std::string json = ChainJson(f);
    const std::string mc = json.substr(json.find("\"monte_carlo\""), json.find(", \"rows\"") - json.find("\"monte_carlo\""));
    EXPECT_EQ(mc, "\"monte_carlo\": {\"samples\": 20000, \"seed\": 1, \"mean\": 0.11203, \"std\": 0.086323, "
                  "\"q_low\": -0.103423, \"q_high\": 0.331534, \"min\": -0.133246, \"max\": 0.352434, "
                  "\"below_min\": 0.00215, \"above_max\": 0.1661}");
}

}  // namespace
