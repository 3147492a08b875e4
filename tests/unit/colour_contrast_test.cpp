// Contrast ratios of colours the window meets: its own bar colours on light and
// dark faces.
#include "core/colour_contrast.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

struct ContrastCase {
    Rgb8 first;
    Rgb8 second;
    double ratio;
};

class Contrast : public ::testing::TestWithParam<ContrastCase> {};

TEST_P(Contrast, MatchesTheRatioOfTheLuminances) {
    const ContrastCase& c = GetParam();
    EXPECT_NEAR(ContrastRatio(c.first, c.second), c.ratio, 0.01);
    EXPECT_NEAR(ContrastRatio(c.second, c.first), c.ratio, 0.01) << "the order must not matter";
}

INSTANTIATE_TEST_SUITE_P(
    Colours, Contrast,
    ::testing::Values(ContrastCase{{0, 0, 0}, {255, 255, 255}, 21.0},
                      ContrastCase{{118, 118, 118}, {255, 255, 255}, 4.54},
                      ContrastCase{{0, 0, 255}, {239, 239, 239}, 7.47},   // blue bar, light face
                      ContrastCase{{255, 0, 0}, {239, 239, 239}, 3.48},   // red bar, light face
                      ContrastCase{{0, 0, 255}, {53, 53, 53}, 1.43},      // blue bar, dark face
                      ContrastCase{{0, 0, 0}, {53, 53, 53}, 1.71},        // a black line on it
                      ContrastCase{{128, 128, 128}, {128, 128, 128}, 1.0}));

TEST(Luminance, SpansZeroToOneAndWeighsGreenMost) {
    EXPECT_DOUBLE_EQ(RelativeLuminance({0, 0, 0}), 0.0);
    EXPECT_NEAR(RelativeLuminance({255, 255, 255}), 1.0, 1e-12);
    EXPECT_GT(RelativeLuminance({0, 255, 0}), RelativeLuminance({255, 0, 0}));
    EXPECT_GT(RelativeLuminance({255, 0, 0}), RelativeLuminance({0, 0, 255}));
    // The linear part near black: 10/255 lies below the knee.
    EXPECT_NEAR(RelativeLuminance({10, 10, 10}), 10 / 255.0 / 12.92, 1e-12);
}

// The written-out table is the formula, bit for bit, for every channel value
// and in every channel.
TEST(Luminance, IsTheSrgbFormulaForEveryChannelValue) {
    auto linear = [](int value) {
        const double c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    for (int v = 0; v < 256; ++v) {
        for (int other : {0, 37, 128, 255}) {
            const auto c = static_cast<std::uint8_t>(v);
            const auto o = static_cast<std::uint8_t>(other);
            EXPECT_EQ(RelativeLuminance({c, o, o}), 0.2126 * linear(v) + 0.7152 * linear(other) + 0.0722 * linear(other))
                << v << " " << other;
            EXPECT_EQ(RelativeLuminance({o, c, o}), 0.2126 * linear(other) + 0.7152 * linear(v) + 0.0722 * linear(other))
                << v << " " << other;
            EXPECT_EQ(RelativeLuminance({o, o, c}), 0.2126 * linear(other) + 0.7152 * linear(other) + 0.0722 * linear(v))
                << v << " " << other;
        }
    }
}

}  // namespace
