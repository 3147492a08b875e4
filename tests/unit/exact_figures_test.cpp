// Figures rounded from exact decimals: the arithmetic itself, every fit figure
// that a pair of fields of one size range gives in the built data file checked
// against integer arithmetic, and the compute command on the ties it finds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/computed_result.h"
#include "core/exact_decimal.h"
#include "core/number_format.h"
#include "core/panel_texts.h"
#include "engine/calc_state.h"
#include "engine/data_files.h"
#include "engine/record_file.h"
#include "engine/records.h"
#include "support/core_requests.h"

namespace {

TEST(ExactDecimal, ReadsNumberTextsExactly) {
    struct Case {
        const char* text;
        const char* plain;
    };
    for (const Case& c : {Case{"50", "50"}, Case{"50.00000001", "50.00000001"}, Case{"050.500", "50.5"},
                          Case{"-0.025", "-0.025"}, Case{"5e-5", "0.00005"}, Case{"1.25E+2", "125"},
                          Case{"0.000", "0"}, Case{"-0", "0"}, Case{"1e-300", "1e-300"},
                          Case{"123456789012345678901234567890", "123456789012345678901234567890"}}) {
        SCOPED_TRACE(c.text);
        ExactDecimal value;
        ASSERT_TRUE(DecimalFromNumberText(c.text, value));
        EXPECT_EQ(DecimalText(value), c.plain);
    }
    ExactDecimal unused;
    for (const char* bad : {"", "-", ".", "1e", "1e+", "1.2.3", "12a", " 1", "+1"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(DecimalFromNumberText(bad, unused));
    }
}

// The writers into a caller's buffer give DecimalText's text, for every
// branch of its layout; the one into a fixed buffer declines, and writes
// nothing, where the text would not fit or takes an exponent.
TEST(ExactDecimal, WritersIntoABufferGiveDecimalTextsText) {
    for (const char* digits : {"1", "5", "12", "123456789", "1234567890123456789012345"}) {
        for (std::int64_t exponent = -50; exponent <= 30; ++exponent) {
            for (const bool negative : {false, true}) {
                ExactDecimal value;
                value.Negative = negative;
                value.Digits = digits;
                value.Exponent = exponent;
                const std::string text = DecimalText(value);
                std::string appended = "x";
                AppendDecimal(appended, value);
                ASSERT_EQ(appended, "x" + text) << digits << "e" << exponent;
                char buffer[80];
                std::fill(std::begin(buffer), std::end(buffer), '#');
                const std::size_t written = DecimalTextInto(buffer, sizeof buffer, value);
                if (written != 0) {
                    ASSERT_EQ(std::string(buffer, written), text) << digits << "e" << exponent;
                } else {
                    ASSERT_TRUE(text.find('e') != std::string::npos || text.size() + 23 > sizeof buffer) << text;
                    ASSERT_EQ(buffer[0], '#') << text;
                }
            }
        }
    }
    std::string zero;
    AppendDecimal(zero, ExactDecimal{});
    EXPECT_EQ(zero, "0");
}

TEST(ExactDecimal, SumsWithoutRounding) {
    struct Case {
        const char* a;
        std::int64_t tenths;
        const char* sum;
    };
    for (const Case& c : {Case{"560.429395", 700, "560.499395"}, Case{"50", -250, "49.975"},
                          Case{"0.0001", -1, "0"}, Case{"0.00005", -1, "-0.00005"},
                          Case{"2999.9755", -8605, "2999.115"}, Case{"1e-300", 0, "1e-300"},
                          Case{"0.5", -5000, "0"}, Case{"9.9999", 1, "10"}}) {
        SCOPED_TRACE(c.a);
        ExactDecimal a;
        ASSERT_TRUE(DecimalFromNumberText(c.a, a));
        EXPECT_EQ(DecimalText(Sum(a, DecimalFromTenths(c.tenths))), c.sum);
        EXPECT_EQ(DecimalText(Sum(DecimalFromTenths(c.tenths), a)), c.sum);
    }
    EXPECT_EQ(DecimalText(DecimalFromTenths(INT64_MIN)), "-922337203685477.5808");
}

TEST(ExactDecimal, HoldsADoubleAsItIsAndGivesItBack) {
    EXPECT_EQ(DecimalText(DecimalFromDouble(0.5)), "0.5");
    // 0.1 is not a binary fraction: its double lies just above it.
    EXPECT_EQ(DecimalText(DecimalFromDouble(0.1)), "0.1000000000000000055511151231257827021181583404541015625");
    for (const double value : {50.0, 0.1, 1e-300, 3150.0, 12.3456789, -0.025}) {
        EXPECT_EQ(ToDouble(DecimalFromDouble(value)), value);
    }
    ExactDecimal huge;
    ASSERT_TRUE(DecimalFromNumberText("1e999999999999999", huge));
    EXPECT_EQ(ToDouble(huge), HUGE_VAL);
}

// The panel's rule on an exact decimal: a half goes away from zero.
TEST(ExactDecimal, FormatRoundsHalvesAwayFromZero) {
    struct Case {
        const char* text;
        int digits;
        const char* shown;
    };
    for (const Case& c : {Case{"34.105", 4, "34,11"}, Case{"1.2785", 4, "1,279"}, Case{"-1.2785", 4, "-1,279"},
                          Case{"1.27849999999999999999", 4, "1,278"}, Case{"560.429395", 8, "560,4294"},
                          Case{"9999.95", 5, "10000"}, Case{"99999.5", 5, "1E5"}, Case{"0.00005", 6, "5E-5"}}) {
        SCOPED_TRACE(c.text);
        ExactDecimal value;
        ASSERT_TRUE(DecimalFromNumberText(c.text, value));
        EXPECT_EQ(FormatGeneral(value, c.digits, 0, ","), c.shown);
    }
}

// Independent of the number format: Tenths tenths of a micrometre rounded to
// Digits significant digits, half away from zero, as a plain decimal with a
// point (every figure of sound data lies in the fixed notation's interval).
std::string Expected(std::int64_t tenths, int digits) {
    if (tenths == 0) return "0";
    std::uint64_t magnitude = tenths < 0 ? 0 - static_cast<std::uint64_t>(tenths) : static_cast<std::uint64_t>(tenths);
    const int length = static_cast<int>(std::to_string(magnitude).size());
    if (length > digits) {
        std::uint64_t scale = 1;
        for (int i = digits; i < length; ++i) scale *= 10;
        const std::uint64_t dropped = magnitude % scale;
        magnitude = magnitude / scale + (2 * dropped >= scale ? 1 : 0);
        magnitude *= scale;
    }
    std::string text = std::to_string(magnitude / 10000);
    std::string fraction = std::to_string(10000 + magnitude % 10000).substr(1);
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    if (!fraction.empty()) text += "." + fraction;
    return (tenths < 0 ? "-" : "") + text;
}

bool IsTie(std::int64_t tenths, int digits) {
    const std::uint64_t magnitude = static_cast<std::uint64_t>(std::llabs(tenths));
    const int length = static_cast<int>(std::to_string(magnitude).size());
    if (length <= digits) return false;
    std::uint64_t scale = 1;
    for (int i = digits; i < length; ++i) scale *= 10;
    return 2 * (magnitude % scale) == scale;
}

struct Field {
    ToleranceRecord record;
    std::int64_t upper = 0;  // tenths of a micrometre
    std::int64_t lower = 0;
    std::string grade() const { return std::to_string(record.Grade); }
    std::string letter() const { return std::string(record.Letter.data(), record.LetterLength); }
};

// The fields with a value in each range of the built file, in file order.
std::map<int, std::vector<Field>> FieldsByRange(std::uint8_t hole) {
    std::ifstream in(std::string(PASMIR_BUILT_DATA_DIR) + "/pasmir.dan", std::ios::binary);
    std::map<int, std::vector<Field>> fields;
    ToleranceRecordBytes bytes;
    while (in.read(reinterpret_cast<char*>(bytes.data()), bytes.size())) {
        const ToleranceRecord r = DecodeToleranceRecord(bytes);
        if (r.Hole != hole || r.Upper == NoValue || r.Lower == NoValue) continue;
        const std::int64_t perUnit = r.Grade <= 4 ? 1 : 10;
        fields[r.RangeIndex].push_back({r, r.Upper * perUnit, r.Lower * perUnit});
    }
    return fields;
}

// One pair whose largest clearance is an exact half at the panel's 4 digits.
struct TiePair {
    int range = 0;
    Field hole, shaft;
};

class BuiltFileFigures : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        holes_ = FieldsByRange(1);
        shafts_ = FieldsByRange(0);
    }
    static std::map<int, std::vector<Field>> holes_, shafts_;
};
std::map<int, std::vector<Field>> BuiltFileFigures::holes_, BuiltFileFigures::shafts_;

// Every figure of every pair of one range: the fit figures are differences of
// whole tenths, so each distinct one is formatted once and compared.
TEST_F(BuiltFileFigures, EveryFitFigureOfEveryPairOfARangeIsRoundedExactly) {
    ASSERT_EQ(holes_.size(), 41u);
    ASSERT_EQ(shafts_.size(), 41u);
    constexpr std::int64_t Reach = 2 * 10 * std::int64_t{DeviationLimit};
    std::vector<char> seen(static_cast<std::size_t>(2 * Reach + 1), 0);
    for (const auto& [range, holes] : holes_) {
        for (const Field& h : holes) {
            for (const Field& s : shafts_[range]) {
                seen[static_cast<std::size_t>(h.upper - s.lower + Reach)] = 1;
                seen[static_cast<std::size_t>(h.lower - s.upper + Reach)] = 1;
            }
        }
    }
    std::size_t ties = 0;
    for (std::int64_t v = -Reach; v <= Reach; ++v) {
        if (!seen[static_cast<std::size_t>(v + Reach)]) continue;
        if (IsTie(v, 4)) ++ties;
        const FitTexts texts = FitTextsOf({v, v}, ".");
        const std::string magnitude = Expected(v < 0 ? -v : v, 4);
        ASSERT_EQ(texts.First.Value, magnitude) << v << " tenths";
        ASSERT_EQ(texts.First.Caption, v >= 0 ? "Lmax=" : "Wmin=") << v;
        ASSERT_EQ(texts.Second.Value, magnitude) << v;
        ASSERT_EQ(texts.Second.Caption, v >= 0 ? "Lmin=" : "Wmax=") << v;
    }
    EXPECT_GT(ties, 1000u) << "the sweep should meet many exact halves";
}

// Deviations and tolerances of every field, with the panel's 5 digits.
TEST_F(BuiltFileFigures, EveryDeviationAndToleranceIsRoundedExactly) {
    for (const auto* side : {&holes_, &shafts_}) {
        for (const auto& [range, fields] : *side) {
            for (const Field& f : fields) {
                SideValues values;
                values.Nominal = DecimalFromTenths(500000);
                values.LookupSize = 50.0;
                values.Tenths = {f.upper, f.lower, f.upper - f.lower};
                const SideTexts t = SideTextsOf(values, ".");
                const auto deviation = [](std::int64_t v) { return (v > 0 ? "+" : "") + Expected(v, 5); };
                ASSERT_EQ(t.Upper, deviation(f.upper)) << f.letter() << f.grade() << " range " << range;
                ASSERT_EQ(t.Lower, deviation(f.lower)) << f.letter() << f.grade() << " range " << range;
                ASSERT_EQ(t.Tolerance, Expected(f.upper - f.lower, 5)) << f.letter() << f.grade();
            }
        }
    }
}

// The first pairs of each range whose largest clearance is an exact half, run
// through the compute command on the built file, as the window and
// pasmir-calc run it.
TEST_F(BuiltFileFigures, TheComputeCommandShowsTheTiesOfEveryRangeExactly) {
    FileMode = FileOpenMode::ReadOnly;
    BindDataFiles(State, std::string(PASMIR_BUILT_DATA_DIR) + "/");
    // A size inside each range: its upper bound.
    const double bounds[] = {3,   6,   10,  14,  18,  24,  30,  40,  50,   65,   80,   100,  120,  140,
                             160, 180, 200, 225, 250, 280, 315, 355, 400,  450,  500,  560,  630,  710,
                             800, 900, 1000, 1120, 1250, 1400, 1600, 1800, 2000, 2240, 2500, 2800, 3150};
    int checked = 0;
    for (const auto& [range, holes] : holes_) {
        int found = 0;
        for (const Field& h : holes) {
            for (const Field& s : shafts_[range]) {
                const std::int64_t fitMax = h.upper - s.lower;
                if (found == 3 || !IsTie(fitMax, 4)) continue;
                ++found;
                const std::string size = std::to_string(static_cast<int>(bounds[range - 1]));
                const ComputedResult result = ComputeResult(
                    request::Arbitrary(size, h.letter(), h.grade(), s.letter(), s.grade()));
                SCOPED_TRACE(size + " " + RequestDesignation(request::Arbitrary(size, h.letter(), h.grade(),
                                                                                  s.letter(), s.grade())));
                ASSERT_TRUE(result.Fit.has_value());
                EXPECT_EQ(result.Fit->Max, fitMax);
                const FitTexts texts = FitTextsOf(*result.Fit, ".");
                EXPECT_EQ(texts.First.Value, Expected(fitMax < 0 ? -fitMax : fitMax, 4));
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 41);
    ResetCalcState();
}

// The two figures as pasmir-calc showed them one unit too small.
TEST(ExactFigures, FitsWhoseDoubleDifferenceFellBelowTheHalf) {
    FileMode = FileOpenMode::ReadOnly;
    BindDataFiles(State, std::string(PASMIR_BUILT_DATA_DIR) + "/");
    const ComputedResult f13s18 = ComputeResult(request::Arbitrary("2660", "F", "13", "s", "18"));
    EXPECT_EQ(ResultText(f13s18, ",").substr(ResultText(f13s18, ",").rfind("Luzy")),
              "Luzy i wciski: Lmax=2,195 Wmax=34,11\n");
    const ComputedResult fg3c17 = ComputeResult(request::Arbitrary("6", "FG", "3", "c", "17"));
    EXPECT_NE(ResultText(fg3c17, ",").find("Lmax=1,279 Lmin=0,076"), std::string::npos);
    ResetCalcState();
}

}  // namespace
