// Figures the ISO 286 tables give and the data file alone cannot: js and JS as
// ±ITn/2 exactly, the classes not used at sizes up to 1 mm, the provisional
// IT1..IT5 above 500 mm, and the range of a size typed with more digits than a
// double holds. Every case is a cell of ISO 286-1 table 1 (ITn) or of the
// ISO 286-2 tables, computed through the one compute command every front end
// uses, on the build's data file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/class_listing.h"
#include "core/computed_result.h"
#include "core/fit_finder.h"
#include "core/provisional_values.h"
#include "core/result_json.h"
#include "core/sheet_content.h"
#include "engine/calc_state.h"
#include "engine/proc.h"
#include "engine/data_files.h"
#include "engine/record_value.h"
#include "engine/standard_tolerances.h"
#include "engine/wybor_zakresu.h"
#include "support/core_requests.h"

namespace {

class IsoFigures : public ::testing::Test {
protected:
    void SetUp() override {
        ResetCalcState();
        FileMode = FileOpenMode::ReadOnly;
        BindDataFiles(State, std::string(PASMIR_BUILT_DATA_DIR) + "/");
    }
    void TearDown() override { ResetCalcState(); }
};

ComputeRequest OneClass(const std::string& size, const std::string& designation) {
    const bool hole = designation[0] >= 'A' && designation[0] <= 'Z';
    const std::size_t digits = designation.find_first_of("0123456789");
    return request::Single(size, hole, designation.substr(0, digits), designation.substr(digits));
}

struct HalfCase {
    const char* size;
    const char* designation;
    std::int64_t upperTenths;  // the lower deviation is its negative
};

// ISO 286-2 tables 2 and 12 (js, JS), one cell each: the odd ITn of grades 5
// to 18 gives a half micrometre, an even one none.
const HalfCase HalfCases[] = {
    {"4", "js5", 25},      // IT5 over 3 up to 6: 5 um
    {"8", "js6", 45},      // IT6 over 6 up to 10: 9 um
    {"12.5", "js6", 55},   // IT6 over 10 up to 18: 11 um
    {"25", "JS7", 105},    // IT7 over 18 up to 30: 21 um
    {"2", "js9", 125},     // IT9 up to 3: 25 um
    {"600", "JS9", 875},   // IT9 over 500 up to 630: 175 um
    {"2600", "js6", 675},  // IT6 over 2500 up to 3150: 135 um
    {"50", "js6", 80},     // IT6 over 30 up to 50: 16 um, even
    {"50", "JS11", 800},   // IT11 over 30 up to 50: 160 um, even
    // Grades 1 to 4 are held in tenths of a micrometre: half a tenth cannot be
    // held, and the stored magnitude, inside the exact limits, stands.
    {"20", "js1", 7},      // IT1 over 18 up to 30: 1,5 um
    {"20", "js4", 30},     // IT4 over 18 up to 30: 6 um, even
};

TEST_F(IsoFigures, JsAndJSAreHalfTheStandardTolerance) {
    for (const HalfCase& c : HalfCases) {
        SCOPED_TRACE(std::string(c.size) + " " + c.designation);
        const ComputedResult result = ComputeResult(OneClass(c.size, c.designation));
        ASSERT_TRUE(result.Errors.empty());
        const std::optional<SideValues>& side = result.Hole ? result.Hole : result.Shaft;
        ASSERT_TRUE(side);
        EXPECT_EQ(side->Tenths.Upper, c.upperTenths);
        EXPECT_EQ(side->Tenths.Lower, -c.upperTenths);
        EXPECT_EQ(side->Tenths.Tolerance, 2 * c.upperTenths);
    }
}

TEST_F(IsoFigures, TheToleranceOfJsIsTheGradesStandardTolerance) {
    // Every range and every grade of 5 to 18 on both sides: T = ITn, as for h and H.
    for (std::size_t range = 1; range <= ToleranceRangeUpperBounds.size(); ++range) {
        const std::string size = std::to_string(static_cast<int>(ToleranceRangeUpperBounds[range - 1]));
        for (int grade = 5; grade <= 18; ++grade) {
            for (const char* letter : {"js", "JS"}) {
                const std::string designation = letter + std::to_string(grade);
                SCOPED_TRACE(size + " " + designation);
                const ComputedResult result = ComputeResult(OneClass(size, designation));
                const std::optional<SideValues>& side = result.Hole ? result.Hole : result.Shaft;
                ASSERT_TRUE(side);
                EXPECT_EQ(side->Tenths.Tolerance,
                          StandardToleranceTenths(static_cast<std::uint8_t>(range), grade).value());
                EXPECT_EQ(side->Tenths.Upper, -side->Tenths.Lower);
            }
        }
    }
}

TEST_F(IsoFigures, AFitWithJsShowsItsHalfMicrometres) {
    // H7 over 10 up to 18: +18/0; js6: ±5,5 um.
    const ComputedResult result = ComputeResult(request::Arbitrary("12.5", "H", "7", "js", "6"));
    EXPECT_EQ(ResultText(result, ","),
              "12,5 H7/js6\n"
              "Otwór: ES=+0,018 EI=0 T=0,018 Nmax=12,518 Nmin=12,5\n"
              "Wałek: es=+0,0055 ei=-0,0055 T=0,011 Nmax=12,5055 Nmin=12,4945\n"
              "Luzy i wciski: Lmax=0,0235 Wmax=0,0055\n");
    // The diagram's millimetres agree.
    ASSERT_TRUE(result.Shaft.has_value());
    EXPECT_EQ(FreshDiagramOf(result).ShaftUpper, 0.0055);
    EXPECT_EQ(Millimetres(result.Shaft->Tenths.Tolerance), 0.011);
}

struct UseCase {
    const char* size;
    const char* designation;
    bool hasValue;
};

// ISO 286-1 and -2: IT14..IT18, a, b, A, B, and N above IT8 are not used up to
// 1 mm; range 1 holds their values for sizes over 1 mm.
const UseCase UseCases[] = {
    {"0.8", "h18", false}, {"0.8", "H14", false}, {"1", "js16", false}, {"0.8", "a11", false},
    {"1", "B9", false},    {"0.5", "A1", false},  {"0.8", "N9", false}, {"0.8", "N14", false},
    {"0.8", "h13", true},  {"0.8", "N8", true},   {"0.8", "n9", true},  {"0.8", "c11", true},
    {"1.001", "h18", true}, {"2", "a11", true},   {"3", "N9", true},
    // Exactly: just over 1 mm, though the double is 1.
    {"1.0000000000000000001", "h14", true},       {"1.0000000000000000001", "b11", true},
};

TEST_F(IsoFigures, ClassesNotUsedUpToOneMillimetreHaveNoValue) {
    for (const UseCase& c : UseCases) {
        SCOPED_TRACE(std::string(c.size) + " " + c.designation);
        const ComputedResult result = ComputeResult(OneClass(c.size, c.designation));
        EXPECT_EQ(result.ShowsAnything(), c.hasValue);
        EXPECT_EQ(result.Errors, c.hasValue ? std::vector<std::uint8_t>{} : std::vector<std::uint8_t>{1});
    }
    // In a fit the side without a value gets its message, the other its figures.
    const ComputedResult fit = ComputeResult(request::Arbitrary("0.8", "H", "7", "b", "9"));
    EXPECT_TRUE(fit.Hole);
    EXPECT_FALSE(fit.Shaft);
    EXPECT_EQ(fit.Errors, std::vector<std::uint8_t>{3});
}

TEST_F(IsoFigures, TheListingUpToOneMillimetreLeavesOutTheClassesNotUsed) {
    const ClassListing small = ListClasses("0.8");
    const ClassListing over = ListClasses("1.5");
    auto unused = [](const std::string& designation) {
        const std::size_t digits = designation.find_first_of("0123456789");
        const std::string letter = designation.substr(0, digits);
        const int grade = std::stoi(designation.substr(digits));
        return grade >= 14 || letter == "a" || letter == "b" || letter == "A" || letter == "B" ||
               (letter == "N" && grade > 8);
    };
    for (const std::vector<std::string>* side : {&small.Holes, &small.Shafts}) {
        for (const std::string& designation : *side) EXPECT_FALSE(unused(designation)) << designation;
    }
    std::size_t unusedOver = 0;
    for (const std::vector<std::string>* side : {&over.Holes, &over.Shafts}) {
        unusedOver += static_cast<std::size_t>(std::count_if(side->begin(), side->end(), unused));
    }
    // The same range; only these classes go.
    EXPECT_EQ(over.Holes.size() + over.Shafts.size(), 871u);
    EXPECT_EQ(unusedOver, 297u);
    EXPECT_EQ(small.Holes.size() + small.Shafts.size(), 871u - 297u);
}

struct ProvisionalCase {
    const char* size;
    const char* designation;
    bool provisional;
};

const ProvisionalCase ProvisionalCases[] = {
    {"600", "H5", true},   {"3150", "h1", true},  {"501", "js3", true}, {"600", "H6", false},
    {"500", "H5", false},  {"450", "h1", false},
    {"500.0000000000000001", "h5", true},  // over 500 exactly
};

TEST_F(IsoFigures, IT1ToIT5Above500mmAreMarkedProvisional) {
    for (const ProvisionalCase& c : ProvisionalCases) {
        SCOPED_TRACE(std::string(c.size) + " " + c.designation);
        const ComputedResult result = ComputeResult(OneClass(c.size, c.designation));
        ASSERT_TRUE(result.ShowsAnything());
        const std::string json = ResultJson(result, ComputeMode::SingleField);
        EXPECT_EQ(json.find("\"provisional\": true") != std::string::npos, c.provisional) << json;
        const std::string text = ResultText(result, ",");
        EXPECT_EQ(text.find(ProvisionalNote) != std::string::npos, c.provisional) << text;
    }
    // In a fit, the side whose grade is provisional.
    const ComputedResult fit = ComputeResult(request::Arbitrary("600", "H", "6", "g", "5"));
    const std::string json = ResultJson(fit, ComputeMode::ArbitraryFit);
    ASSERT_NE(json.find("\"shaft\""), std::string::npos);
    EXPECT_EQ(json.find("\"provisional\""), json.find("\"provisional\"", json.find("\"shaft\"")));
    EXPECT_NE(json.find("\"provisional\": true"), std::string::npos);
}

struct RangeCase {
    const char* size;
    const char* designation;
    bool hasValue;
    const char* text;  // the first two lines the text output writes
};

const RangeCase RangeCases[] = {
    // H7 over 50 up to 65 mm: +30/0; over 40 up to 50: +25/0.
    {"50.0000000000000001", "H7", true,
     "50,0000000000000001 H7\nOtwór: ES=+0,03 EI=0 T=0,03 Nmax=50,03 Nmin=50\n"},
    {"50", "H7", true, "50 H7\nOtwór: ES=+0,025 EI=0 T=0,025 Nmax=50,025 Nmin=50\n"},
    {"3150", "H7", true, nullptr},
    {"3150.0000000000000001", "H7", false, nullptr},
    {"3.0000000000000000001", "h6", true,
     "3,0000000000000000001 h6\nWałek: es=0 ei=-0,008 T=0,008 Nmax=3 Nmin=2,992\n"},
};

TEST_F(IsoFigures, TheRangeOfASizeIsTakenFromItsExactDecimal) {
    for (const RangeCase& c : RangeCases) {
        SCOPED_TRACE(std::string(c.size) + " " + c.designation);
        const ComputedResult result = ComputeResult(OneClass(c.size, c.designation));
        EXPECT_EQ(result.ShowsAnything(), c.hasValue);
        if (c.text != nullptr) {
            EXPECT_EQ(ResultText(result, ","), c.text);
        }
    }
    // A general class likewise: over 4000 mm there is no range, and below
    // 0,5 mm the sizes are toleranced individually.
    EXPECT_FALSE(ComputeResult(request::General("4000.0000000000000001", "m")).ShowsAnything());
    EXPECT_TRUE(ComputeResult(request::General("4000", "m")).ShowsAnything());
    const ComputedResult below = ComputeResult(request::General("0.49999999999999999999", "m"));
    EXPECT_FALSE(below.ShowsAnything());
    EXPECT_EQ(below.Errors, std::vector<std::uint8_t>{2});
    EXPECT_TRUE(ComputeResult(request::General("0.5", "m")).ShowsAnything());
}

TEST_F(IsoFigures, TheFinderReadsTheClassesAsTheLookupDoes) {
    // Up to 1 mm no class of the ones not used there is a candidate.
    FitQuery small;
    small.Size = 0.8;
    small.SizeText = "0.8";
    small.MinTenths = -100000;
    small.MaxTenths = 100000;
    small.AllGrades = true;
    small.Limit = 0;
    const FitAnswer answer = FindFits(small);
    ASSERT_FALSE(answer.Fits.empty());
    for (const FitCandidate& fit : answer.Fits) {
        for (const ClassAtSize* side : {&fit.HoleClass, &fit.ShaftClass}) {
            EXPECT_LT(side->Grade, 14) << fit.Text;
            EXPECT_TRUE(side->Letter != "a" && side->Letter != "b" && side->Letter != "A" && side->Letter != "B")
                << fit.Text;
            EXPECT_FALSE(side->Letter == "N" && side->Grade > 8) << fit.Text;
        }
    }
    // Just over 50 mm by its digits: the range above 50 (H7 +30/0, js6 ±9,5).
    FitQuery over = small;
    over.Size = 50.0;
    over.SizeText = "50.0000000000000001";
    const FitAnswer overAnswer = FindFits(over);
    const auto h7js6 = std::find_if(overAnswer.Fits.begin(), overAnswer.Fits.end(),
                                    [](const FitCandidate& fit) { return fit.Text == "H7/js6"; });
    ASSERT_NE(h7js6, overAnswer.Fits.end());
    EXPECT_EQ(h7js6->HoleClass.Upper, 300);
    EXPECT_EQ(h7js6->ShaftClass.Upper, 95);
    EXPECT_EQ(h7js6->ClearanceMax, 300 + 95);
}

TEST(ExactSizeRanges, PlaceSizesAtTheirBoundsExactly) {
    struct Case {
        const char* text;
        std::uint8_t range;
    };
    for (const Case& c : {Case{"3", 1}, Case{"3.0000000000000000001", 2}, Case{"50", 9},
                          Case{"50.0000000000000001", 10}, Case{"5.00000000000000001e1", 10},
                          Case{"3150", 41}, Case{"3150.0000000000000001", 0}, Case{"0", 0},
                          Case{"1e-300", 1}, Case{"-1", 0}, Case{"1e999999999", 0}}) {
        SCOPED_TRACE(c.text);
        ExactDecimal size;
        ASSERT_TRUE(DecimalFromNumberText(c.text, size));
        EXPECT_EQ(SizeRange(size), c.range);
    }
    // The text decides only when it is the text the double was read from.
    EXPECT_EQ(SizeRangeOf("50.0000000000000001", 50.0), 10);
    EXPECT_EQ(SizeRangeOf("50.0000000000000001", 45.0), 9);
    EXPECT_EQ(SizeRangeOf("60", 50.0), 9);
    EXPECT_EQ(SizeRangeOf("", 50.0), 9);
    EXPECT_FALSE(IsSizeInRangeOf("3150.0000000000000001", 3150.0));
    EXPECT_TRUE(IsSizeInRangeOf("3150", 3150.0));
    EXPECT_FALSE(IsSizeInRangeOf("1e-400", 0.0));  // a size read as 0 is refused as 0 is
}

}  // namespace
