// The drawing's callout of a result: the size as typed, the
// class, the limits with a sign on each non-zero one and none on zero, a
// general tolerance as "±"; one line per side the result shows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/callout.h"
#include "core/compute_core.h"
#include "core/sheet_content.h"

namespace {

// A column of the size typed as Size, with deviations in millimetres (whole
// tenths of a micrometre, as the data files hold them).
SideValues Side(const char* size, double upper, double lower) {
    SideValues values;
    DecimalFromNumberText(size, values.Nominal);
    values.LookupSize = ToDouble(values.Nominal);
    const std::int64_t u = std::llround(upper * 10000), l = std::llround(lower * 10000);
    values.Tenths = {u, l, u - l};
    return values;
}

struct SideCase {
    const char* name;
    SideValues values;
    const char* cls;
    const char* separator;
    const char* expected;
};

void PrintTo(const SideCase& c, std::ostream* os) { *os << c.name; }

class SideCallouts : public ::testing::TestWithParam<SideCase> {};

TEST_P(SideCallouts, WriteTheSizeClassAndSignedLimits) {
    const SideCase& c = GetParam();
    EXPECT_EQ(SideCallout(c.values, c.cls, c.separator), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SideCallouts,
    ::testing::Values(
        SideCase{"hole_zero_lower", Side("50", 0.025, 0), "H7", ",", "\u00d850 H7 (+0,025/0)"},
        SideCase{"shaft_both_negative", Side("50", -0.009, -0.025), "g6", ",",
                 "\u00d850 g6 (-0,009/-0,025)"},
        SideCase{"shaft_zero_upper", Side("50", 0, -0.016), "h6", ".", "\u00d850 h6 (0/-0.016)"},
        SideCase{"both_positive", Side("240", 1.3545, 1.35), "zc1", ".",
                 "\u00d8240 zc1 (+1.3545/+1.35)"},
        // The size as typed, not as the panel rounds it: a drawing states the size.
        SideCase{"size_as_typed", Side("12.3456789", 0.0055, -0.0055), "js6", ",",
                 "\u00d812,3456789 js6 (+0,0055/-0,0055)"},
        SideCase{"size_of_seven_digits", Side("123.4567", 0, -0.04), "h7", ".", "\u00d8123.4567 h7 (0/-0.04)"},
        SideCase{"size_just_over_a_bound", Side("50.0000000000000001", 0.03, 0), "H7", ".",
                 "\u00d850.0000000000000001 H7 (+0.03/0)"},
        SideCase{"tiny_size_plain", Side("0.00005", 0.01, 0), "H7", ",", "\u00d80,00005 H7 (+0,01/0)"},
        SideCase{"trailing_zeros_dropped", Side("050.50", 0.025, 0), "H7", ",", "\u00d850,5 H7 (+0,025/0)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GeneralCallout, SymmetricIsPlusMinusTheMagnitude) {
    EXPECT_EQ(GeneralCallout(Side("50", 0.3, -0.3), ","), "50 \u00b10,3");
    EXPECT_EQ(GeneralCallout(Side("12.5", 0.5, -0.5), "."), "12.5 \u00b10.5");
    EXPECT_EQ(GeneralCallout(Side("1234.5678", 2, -2), ","), "1234,5678 \u00b12");
    // Not symmetric (no data file holds one): both limits, as for a class.
    EXPECT_EQ(GeneralCallout(Side("50", 0.3, -0.2), ","), "50 (+0,3/-0,2)");
}

TEST(CalloutLines, OneLinePerSideShownInThePanelsOrder) {
    ComputedResult fit;
    fit.Designation = "H7/g6";
    fit.Hole = Side("50", 0.025, 0);
    fit.Shaft = Side("50", -0.009, -0.025);
    fit.Fit = FitValues{500, 90};
    EXPECT_EQ(CalloutText(fit, ComputeMode::ArbitraryFit, ","),
              "\u00d850 H7 (+0,025/0)\n\u00d850 g6 (-0,009/-0,025)\n");

    // A fit whose shaft has no value: the hole's line alone, under its own class.
    ComputedResult holeOnly = fit;
    holeOnly.Shaft.reset();
    holeOnly.Fit.reset();
    EXPECT_EQ(CalloutLines(holeOnly, ComputeMode::NormalFit, ","), std::vector<std::string>{"\u00d850 H7 (+0,025/0)"});

    // One shaft class: the class is the whole designation.
    ComputedResult shaft;
    shaft.Designation = "g6";
    shaft.Shaft = fit.Shaft;
    EXPECT_EQ(CalloutText(shaft, ComputeMode::SingleField, "."), "\u00d850 g6 (-0.009/-0.025)\n");

    // The general mode shows both columns with the same figures: one line.
    ComputedResult general;
    general.Designation = "m";
    general.Hole = general.Shaft = Side("50", 0.3, -0.3);
    EXPECT_EQ(CalloutText(general, ComputeMode::GeneralTolerance, ","), "50 \u00b10,3\n");

    EXPECT_EQ(CalloutText(ComputedResult{}, ComputeMode::SingleField, ","), "");
}

TEST(SheetLines, AreTheClipboardsLinesOneEach) {
    ComputedResult fit;
    fit.Designation = "H7/g6";
    fit.Hole = Side("50", 0.025, 0);
    fit.Fit = FitValues{500, 90};
    fit.Shaft = Side("50", -0.009, -0.025);
    EXPECT_EQ(SheetLines(fit, ","),
              (std::vector<std::string>{"50 H7/g6", "Otwór: ES=+0,025 EI=0 T=0,025 Nmax=50,025 Nmin=50",
                                        "Wałek: es=-0,009 ei=-0,025 T=0,016 Nmax=49,991 Nmin=49,975",
                                        "Luzy i wciski: Lmax=0,05 Lmin=0,009"}));
    EXPECT_TRUE(SheetLines(ComputedResult{}, ",").empty());
}

}  // namespace
