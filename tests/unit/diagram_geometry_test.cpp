// Geometry of the tolerance-zone diagram, without a window.
#include "core/diagram_geometry.h"

#include <gtest/gtest.h>

#include "engine/records.h"
#include "support/fixture_files.h"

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
    in.Figures.ValueFound = true;
    in.Figures.HoleValid = holeValid;
    in.Figures.ShaftValid = shaftValid;
    in.Figures.HoleUpper = holeUpper;
    in.Figures.HoleLower = holeLower;
    in.Figures.ShaftUpper = shaftUpper;
    in.Figures.ShaftLower = shaftLower;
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
    in.Figures.ValueFound = false;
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
    // A / M exactly halfway: 80 / 32 = 2.5 -> 2, the even neighbour below.
    {"scale_half_down_to_even", WithLayout(Usual(0.0, 0.0, 0.0, -32.0, false, true), Top, Top + 96),
     2, None, Bar(Top + 96, Top + 96 + 64)},
    // 112 / 32 = 3.5 -> 4 would put the bar 128 px below the zero line, past the
    // room of 112: the scale is rounded down to 3 instead.
    {"scale_rounded_down_where_nearest_leaves_the_room", Usual(0.0, 0.0, 0.0, -32.0, false, true), 3,
     None, Bar(Zero, Zero + 96)},
    // 112 / 1.3 = 86.15 -> 86 is rounded down anyway; 112 / 0.0013 = 86153.8 ->
    // 86154 overshoots by 0.0002 px, which the pixel rounding takes back: kept.
    {"nearest_rounded_down_kept", Usual(1.3, 0.0, 0.0, 0.0, true, false), 86, Bar(Zero - 112, Zero), None},
    {"nearest_rounded_up_within_the_room_kept", Usual(0.0013, 0.0, 0.0, 0.0, true, false), 86154,
     Bar(Zero - 112, Zero), None},
    // u18 of a shaft over 1600 up to 1800 mm, es +24.85, ei +1.85: 112 / 24.85 =
    // 4.51 -> 5 would reach 124 px; 4 keeps it at 99 px.
    {"coarse_grade_at_a_large_size", Usual(0.0, 0.0, 24.85, 1.85, false, true), 4, None,
     Bar(Zero - 99, Zero - 7)},
    // Bar edges exactly halfway: 484 - 4*0.375 = 482.5 -> 482, 484 - 4*0.125 = 483.5 -> 484,
    // 484 + 4*0.125 = 484.5 -> 484, 484 + 4*0.375 = 485.5 -> 486 (the scale 112 / 28).
    {"edges_half_to_even_above", Usual(0.375, 0.125, 0.0, -28.0), 4, Bar(482, 484),
     Bar(484, 596)},
    {"edges_half_to_even_below", Usual(-0.125, -0.375, 0.0, -28.0), 4, Bar(484, 486),
     Bar(484, 596)},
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
    // Deviations too large for one pixel per millimetre get the scale 0: the
    // bars collapse onto the zero line rather than leave the diagram.
    {"scale_rounds_to_zero", Usual(1e300, -1e300, 0.0, 0.0, true, false), 0, Bar(Zero, Zero),
     None},
    {"nearest_scale_1_leaves_the_room", Usual(150.0, 0.0, 0.0, 0.0, true, false), 0, Bar(Zero, Zero),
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

// Line height of the window font: diagram.cpp fills a cell this tall behind
// each deviation text.
constexpr std::int32_t TextHeight = 13;

// Everything a bar draws lies in the diagram area: the bar within the room of
// 112 px on either side of the zero line, its texts wholly between the top of
// the area and the bottom of the client.
void ExpectBarInTheArea(const BarGeometry& bar, const DiagramInputs& in) {
    ASSERT_TRUE(bar.Drawn);
    EXPECT_GE(bar.Rect.Top, in.ZeroLineY - 112);
    EXPECT_LE(bar.Rect.Bottom, in.ZeroLineY + 112);
    for (const PixelPoint& text : {bar.UpperText, bar.LowerText}) {
        EXPECT_GE(text.Y, in.DiagramTop);
        EXPECT_LE(text.Y + TextHeight, in.ClientHeight);
    }
}

// Every record of the real data file that has a value, drawn alone as mode 0
// draws it: its zone and texts stay in the diagram area, and wherever the
// nearest whole scale keeps it in its room, that is still the scale.
TEST(DiagramGeometry, EveryFieldOfTheDataFileStaysInItsRoom) {
    const auto bytes = ReadBytes(std::string(PASMIR_BUILT_DATA_DIR) + "/pasmir.dan");
    ASSERT_EQ(bytes.size() % ToleranceRecordSize, 0u);
    std::size_t drawn = 0;
    std::size_t roundedDown = 0;
    for (std::size_t at = 0; at < bytes.size(); at += ToleranceRecordSize) {
        ToleranceRecordBytes raw;
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), raw.size(), raw.begin());
        const ToleranceRecord r = DecodeToleranceRecord(raw);
        if (r.Upper == NoValue || r.Lower == NoValue) continue;
        const double divisor = r.Grade <= 4 ? 10000.0 : 1000.0;
        const double upper = r.Upper / divisor;
        const double lower = r.Lower / divisor;
        const bool hole = r.Hole == 1;
        const DiagramInputs in = hole ? Usual(upper, lower, 0.0, 0.0, true, false)
                                      : Usual(0.0, 0.0, upper, lower, false, true);
        const DiagramGeometry g = ComputeDiagramGeometry(in);
        const std::string field = std::string(r.Letter.data(), r.LetterLength) + std::to_string(r.Grade) +
                                  " in range " + std::to_string(r.RangeIndex);
        SCOPED_TRACE(field);
        ASSERT_TRUE(g.Scale.has_value());
        ExpectBarInTheArea(hole ? g.Hole : g.Shaft, in);
        ++drawn;

        const double largest = std::max(std::fabs(upper), std::fabs(lower));
        const std::int32_t nearest = *RoundHalfEvenToInt32(112.0 / largest);
        const bool nearestFits = *RoundHalfEvenToInt32(Zero - nearest * largest) >= Zero - 112 &&
                                 *RoundHalfEvenToInt32(Zero + nearest * largest) <= Zero + 112;
        if (nearestFits) {
            EXPECT_EQ(*g.Scale, nearest);
        } else {
            EXPECT_EQ(*g.Scale, nearest - 1);
            ++roundedDown;
        }
    }
    EXPECT_GT(drawn * 2, bytes.size() / ToleranceRecordSize) << "most fields of the file have a value";
    EXPECT_GT(roundedDown, 0u) << "no field of the file needs the rounded-down scale";
}

}  // namespace
