// The random numbers of a chain's Monte Carlo: the written-out exp and log
// against the C library's, the ziggurat's normal variates against the normal
// distribution, uniform draws, and blocks that do not repeat each other.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "core/chain_sampler.h"

namespace {

// Distance in units in the last place.
double Ulps(double a, double b) { return std::fabs(a - b) / std::fabs(std::nextafter(b, INFINITY) - b); }

TEST(ChainSampler, ExpAndLogAgreeWithTheLibraryWithinTwoUlps) {
    for (double x = -40; x <= 40; x += 0.0137) EXPECT_LE(Ulps(PortableExp(x), std::exp(x)), 2.0) << x;
    for (const double x : {-700.0, -0.5 * 3.6541528853610088 * 3.6541528853610088, 0.0, 1e-10, 700.0})
        EXPECT_LE(Ulps(PortableExp(x), std::exp(x)), 2.0) << x;
    EXPECT_EQ(PortableExp(0.0), 1.0);
    for (double x = 1e-300; x < 1e300; x *= 1.7319) EXPECT_LE(Ulps(PortableLog(x), std::log(x)), 2.0) << x;
    for (double x = 0.5; x <= 2.0; x += 0.000731) {
        // Near 1 the result is small: compare absolutely there.
        EXPECT_NEAR(PortableLog(x), std::log(x), 4e-16 * std::max(1.0, std::fabs(std::log(x)))) << x;
    }
    EXPECT_EQ(PortableLog(1.0), 0.0);
    EXPECT_LE(Ulps(PortableLog(0x1.0p-53), std::log(0x1.0p-53)), 2.0);
}

// The standard normal CDF, from the C library's erfc only for the test.
double Phi(double z) { return 0.5 * std::erfc(-z / std::sqrt(2.0)); }

TEST(ChainSampler, NormalDrawsFollowTheNormalDistribution) {
    const int n = 2'000'000;
    const std::vector<double> points{-4, -3.5, -3, -2.5, -2, -1.5, -1, -0.5, -0.1, 0, 0.3, 0.8, 1.3, 2, 2.8, 3.3, 3.8, 4.5};
    std::vector<int> below(points.size(), 0);
    double sum = 0, squares = 0, fourth = 0;
    ChainGenerator generator(12345, 0);
    for (int i = 0; i < n; ++i) {
        const double z = generator.Normal();
        sum += z;
        squares += z * z;
        fourth += z * z * z * z;
        for (std::size_t k = 0; k < points.size(); ++k) below[k] += z < points[k];
    }
    EXPECT_NEAR(sum / n, 0.0, 4 / std::sqrt(n));
    EXPECT_NEAR(squares / n, 1.0, 4 * std::sqrt(2.0 / n));
    EXPECT_NEAR(fourth / n, 3.0, 4 * std::sqrt(96.0 / n));  // E z^8 - (E z^4)^2 = 105 - 9
    for (std::size_t k = 0; k < points.size(); ++k) {
        const double p = Phi(points[k]);
        EXPECT_NEAR(static_cast<double>(below[k]) / n, p, 4 * std::sqrt(p * (1 - p) / n) + 1e-7) << points[k];
    }
}

TEST(ChainSampler, UniformDrawsFillTheUnitIntervalEvenly) {
    const int n = 1'000'000, bins = 50;
    std::vector<int> counts(bins, 0);
    ChainGenerator generator(7, 3);
    for (int i = 0; i < n; ++i) {
        const double u = generator.Uniform();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
        const double open = generator.OpenUniform();
        ASSERT_GT(open, 0.0);
        ASSERT_LT(open, 1.0);
        ++counts[static_cast<int>(u * bins)];
    }
    for (const int count : counts) EXPECT_NEAR(count, n / bins, 4 * std::sqrt(n / bins * (1 - 1.0 / bins)));
}

// The first draws of neighbouring blocks and seeds are all different, and one block's
// generator always starts the same.
TEST(ChainSampler, BlocksAndSeedsStartDifferentStreams) {
    std::set<std::uint64_t> firsts;
    for (std::uint64_t seed = 0; seed < 20; ++seed) {
        for (std::uint64_t block = 0; block < 50; ++block) {
            ChainGenerator generator(seed, block);
            firsts.insert(generator.Next());
        }
    }
    EXPECT_EQ(firsts.size(), 1000u);
    ChainGenerator a(99, 4), b(99, 4);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.Next(), b.Next());
}

TEST(ChainSampler, EveryBlockIsWorkedOnceOnAnyNumberOfThreads) {
    for (const unsigned threads : {1u, 2u, 5u, 0u}) {
        std::vector<int> visits(1000, 0);
        ForEachChainBlock(visits.size(), threads, [&](std::uint64_t block) { ++visits[block]; });
        for (const int v : visits) ASSERT_EQ(v, 1) << threads;
    }
    ForEachChainBlock(0, 4, [](std::uint64_t) { FAIL(); });
}

// A block's samples are its own: the samples of a longer run begin with those of a shorter.
TEST(ChainSampler, ASampleDependsOnItsIndexAloneNotOnTheCount) {
    const std::vector<SampledTerm> terms{{0.1, SampledShape::Normal}, {0.2, SampledShape::Uniform},
                                         {0.3, SampledShape::Triangular}};
    const std::vector<double> short_ = DrawChainSamples(1.0, terms, ChainBlockSamples * 2, 3, 2);
    const std::vector<double> long_ = DrawChainSamples(1.0, terms, ChainBlockSamples * 5 + 17, 3, 3);
    for (std::size_t i = 0; i < short_.size(); ++i) ASSERT_EQ(short_[i], long_[i]) << i;
    for (const double x : long_) {
        ASSERT_TRUE(std::isfinite(x));
    }
}

}  // namespace
