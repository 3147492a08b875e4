// Geometry of the tolerance-zone diagram, without a window.
#include "ui/results/diagram_geometry.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

// The usual frame: the client grows from 356 to 612 pixels, the zero line lies
// 128 pixels below the top of the diagram area and the room A is 112 pixels.
constexpr std::int32_t Top = 356;
constexpr std::int32_t Zero = 484;
constexpr std::int32_t Width = 293;
constexpr std::int32_t Height = 612;
constexpr std::int32_t Outer = 301;

DiagramInputs Usual(double holeUpper, double holeLower, double shaftUpper, double shaftLower,
                    bool holeValid = true, bool shaftValid = true) {
    DiagramInputs in;
    in.DiagramTop = Top;
    in.ZeroLineY = Zero;
    in.ClientWidth = Width;
    in.ClientHeight = Height;
    in.OuterWidth = Outer;
    in.ValueFound = true;
    in.HoleValid = holeValid;
    in.ShaftValid = shaftValid;
    in.HoleUpper = holeUpper;
    in.HoleLower = holeLower;
    in.ShaftUpper = shaftUpper;
    in.ShaftLower = shaftLower;
    return in;
}

// What one bar should look like: nothing, or its top and bottom rows.
struct ExpectedBar {
    bool drawn = false;
    std::int32_t top = 0;
    std::int32_t bottom = 0;
};
constexpr ExpectedBar None{};
constexpr ExpectedBar Bar(std::int32_t top, std::int32_t bottom) { return {true, top, bottom}; }

struct GeometryCase {
    std::string name;
    DiagramInputs in;
    std::optional<std::int32_t> scale;
    ExpectedBar hole;
    ExpectedBar shaft;
};

void PrintTo(const GeometryCase& c, std::ostream* os) { *os << c.name; }

void ExpectBar(const BarGeometry& bar, const ExpectedBar& want, std::int32_t left,
               std::int32_t right, const char* which) {
    SCOPED_TRACE(which);
    ASSERT_EQ(bar.Drawn, want.drawn);
    if (!want.drawn) return;
    EXPECT_EQ(bar.Rect.Left, left);
    EXPECT_EQ(bar.Rect.Right, right);
    EXPECT_EQ(bar.Rect.Top, want.top);
    EXPECT_EQ(bar.Rect.Bottom, want.bottom);
    // The texts sit at the bar's left edge, 16 above its top and 2 below its bottom.
    EXPECT_EQ(bar.UpperText.X, left);
    EXPECT_EQ(bar.UpperText.Y, want.top - 16);
    EXPECT_EQ(bar.LowerText.X, left);
    EXPECT_EQ(bar.LowerText.Y, want.bottom + 2);
}

class DiagramGeometryTable : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(DiagramGeometryTable, ScaleAndBars) {
    const GeometryCase& c = GetParam();
    const DiagramGeometry g = ComputeDiagramGeometry(c.in);
    EXPECT_EQ(g.Scale, c.scale);
    ExpectBar(g.Hole, c.hole, 32, 64, "hole");
    ExpectBar(g.Shaft, c.shaft, 96, 128, "shaft");
}

DiagramInputs WithLayout(DiagramInputs in, std::int32_t top, std::int32_t zero) {
    in.DiagramTop = top;
    in.ZeroLineY = zero;
    return in;
}

DiagramInputs Stale(DiagramInputs in) {
    in.ValueFound = false;
    return in;
}

constexpr double Nan = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

const std::vector<GeometryCase> Cases = {
    // H7/g6 at 50: hole +0.025/0, shaft -0.009/-0.025.
    {"H7_g6_at_50", Usual(0.025, 0.0, -0.009, -0.025), 4480, Bar(Zero - 112, Zero),
     Bar(Zero + 40, Zero + 112)},
    // Finest grades: the largest deviation 0.001 mm still spans the full room.
    {"finest_grade", Usual(0.001, 0.0, 0.0, 0.0, true, false), 112000, Bar(Zero - 112, Zero), None},
    {"finest_grade_symmetric", Usual(0.0005, -0.0005, 0.0, 0.0, true, false), 224000,
     Bar(Zero - 112, Zero + 112), None},
    // Mode 0 with only the hole computed: the shaft is zeroed and not drawn.
    {"hole_only", Usual(0.025, 0.0, 0.0, 0.0, true, false), 4480, Bar(Zero - 112, Zero), None},
    {"shaft_only", Usual(0.0, 0.0, -0.009, -0.025, false, true), 4480, None,
     Bar(Zero + 40, Zero + 112)},
    // The scale takes all four deviations, whatever the validity flags say.
    {"invalid_side_still_scales", Usual(0.025, 0.0, 0.05, 0.0, true, false), 2240,
     Bar(Zero - 56, Zero), None},
    // A / M exactly halfway: 112 / 32 = 3.5 -> 4, and 80 / 32 = 2.5 -> 2.
    {"scale_half_up_to_even", Usual(0.0, 0.0, 0.0, -32.0, false, true), 4, None,
     Bar(Zero, Zero + 128)},
    {"scale_half_down_to_even", WithLayout(Usual(0.0, 0.0, 0.0, -32.0, false, true), Top, Top + 96),
     2, None, Bar(Top + 96, Top + 96 + 64)},
    // Bar edges exactly halfway: 484 - 4*0.375 = 482.5 -> 482, 484 - 4*0.125 = 483.5 -> 484,
    // 484 + 4*0.125 = 484.5 -> 484, 484 + 4*0.375 = 485.5 -> 486.
    {"edges_half_to_even_above", Usual(0.375, 0.125, 0.0, -32.0), 4, Bar(482, 484),
     Bar(484, 612)},
    {"edges_half_to_even_below", Usual(-0.125, -0.375, 0.0, -32.0), 4, Bar(484, 486),
     Bar(484, 612)},
    // Equal deviations give an empty bar, but its texts are still placed.
    {"equal_deviations", Usual(0.025, 0.025, 0.0, 0.0, true, false), 4480,
     Bar(Zero - 112, Zero - 112), None},
    // A stale result draws no zone, whatever the validity flags say.
    {"stale", Stale(Usual(0.025, 0.0, -0.009, -0.025)), std::nullopt, None, None},
    // No scale exists when all deviations are zero.
    {"all_zero", Usual(0.0, 0.0, 0.0, 0.0), std::nullopt, None, None},
    // Values no data file holds: nothing is drawn rather than garbage.
    {"nan", Usual(Nan, 0.0, 0.0, 0.0), std::nullopt, None, None},
    {"infinite", Usual(0.0, 0.0, 0.0, -Inf), std::nullopt, None, None},
    {"scale_beyond_32_bits", Usual(1e-8, 0.0, 0.0, 0.0), std::nullopt, None, None},
    {"scale_near_32_bit_limit", Usual(1e-7, 0.0, 0.0, 0.0, true, false), 1120000000,
     Bar(Zero - 112, Zero), None},
    // Huge deviations round the scale to 0: the bars collapse onto the zero line.
    {"scale_rounds_to_zero", Usual(1e300, -1e300, 0.0, 0.0, true, false), 0, Bar(Zero, Zero),
     None},
};

INSTANTIATE_TEST_SUITE_P(Cases, DiagramGeometryTable, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return info.param.name; });

TEST(DiagramGeometry, FrameDoesNotDependOnTheValues) {
    for (const DiagramInputs& in :
         {Usual(0.025, 0.0, -0.009, -0.025), Stale(Usual(0.025, 0.0, -0.009, -0.025)),
          Usual(0.0, 0.0, 0.0, 0.0), Usual(Nan, 0.0, 0.0, 0.0)}) {
        const DiagramGeometry g = ComputeDiagramGeometry(in);
        EXPECT_EQ(g.Background.Left, 0);
        EXPECT_EQ(g.Background.Top, Top);
        EXPECT_EQ(g.Background.Right, Width);
        EXPECT_EQ(g.Background.Bottom, Height);
        EXPECT_EQ(g.ZeroLineFrom.X, 0);
        EXPECT_EQ(g.ZeroLineFrom.Y, Zero);
        EXPECT_EQ(g.ZeroLineTo.X, Outer);
        EXPECT_EQ(g.ZeroLineTo.Y, Zero);
        EXPECT_EQ(g.Caption.X, Width - 112);
        EXPECT_EQ(g.Caption.Y, Zero - 16);
    }
}

TEST(DiagramGeometry, EmptyRectangles) {
    EXPECT_TRUE((PixelRect{32, 372, 64, 372}.IsEmpty()));
    EXPECT_TRUE((PixelRect{32, 400, 64, 372}.IsEmpty()));
    EXPECT_TRUE((PixelRect{64, 372, 64, 484}.IsEmpty()));
    EXPECT_FALSE((PixelRect{32, 483, 64, 484}.IsEmpty()));
}

struct RoundingCase {
    double value;
    std::optional<std::int32_t> expected;
};

TEST(RoundHalfEvenToInt32, Table) {
    const RoundingCase cases[] = {
        {0.0, 0},
        {0.5, 0},
        {1.5, 2},
        {2.5, 2},
        {3.5, 4},
        {-0.5, 0},
        {-1.5, -2},
        {-2.5, -2},
        {-3.5, -4},
        {2.4999999999999996, 2},
        {2.5000000000000004, 3},
        {0.49999999999999994, 0},  // floor(x + 0.5) gets this one wrong
        {-0.49999999999999994, 0},
        {-7.3, -7},
        {-7.7, -8},
        {2147483647.0, 2147483647},
        {2147483646.5, 2147483646},
        {2147483647.5, std::nullopt},  // rounds to 2^31
        {-2147483648.0, -2147483648},
        {-2147483648.5, -2147483648},
        {-2147483649.5, std::nullopt},
        {4503599627370497.0, std::nullopt},
        {1e300, std::nullopt},
        {Nan, std::nullopt},
        {Inf, std::nullopt},
        {-Inf, std::nullopt},
    };
    for (const RoundingCase& c : cases) {
        EXPECT_EQ(RoundHalfEvenToInt32(c.value), c.expected) << "value " << c.value;
    }
}

TEST(RoundHalfEvenToInt32, IgnoresTheFloatingPointRoundingMode) {
    const int saved = std::fegetround();
    for (int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        ASSERT_EQ(std::fesetround(mode), 0);
        EXPECT_EQ(RoundHalfEvenToInt32(2.5), 2) << "mode " << mode;
        EXPECT_EQ(RoundHalfEvenToInt32(3.5), 4) << "mode " << mode;
        EXPECT_EQ(RoundHalfEvenToInt32(-2.5), -2) << "mode " << mode;
        EXPECT_EQ(RoundHalfEvenToInt32(2.7), 3) << "mode " << mode;
        EXPECT_EQ(RoundHalfEvenToInt32(-2.7), -3) << "mode " << mode;
    }
    std::fesetround(saved);
}

}  // namespace
