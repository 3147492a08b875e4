// The fit finder: its answers on the built data against published ISO 286
// values and against the one-class lookups, its order, its misses, the window's
// bounds, and what it does with damaged or incomplete files (small fixtures).
#include <gtest/gtest.h>

#include <tuple>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "catalogues/catalogue_tables.h"
#include "core/class_request.h"
#include "core/computed_result.h"
#include "core/exact_decimal.h"
#include "core/fit_finder.h"
#include "core/fit_finder_output.h"
#include "core/panel_texts.h"
#include "engine/calc_state.h"
#include "engine/data_files.h"
#include "engine/proc.h"
#include "engine/record_file.h"
#include "engine/wybor_zakresu.h"
#include "engine/zamiana.h"
#include "support/fixture_files.h"
#include "support/built_data_test.h"

namespace {

// Builds a query from a size in millimetres and a window in tenths of a micrometre. SizeText
// becomes the exact expansion of the double, which for a size such as 30.001 has a long binary
// tail; a test that compares size texts must put the typed digits there instead. A limit of 0
// means no limit.
FitQuery Query(double size, std::int64_t minTenths, std::int64_t maxTenths, FitSystem system,
               std::size_t limit = 0) {
    FitQuery q;
    q.Size = size;
    q.SizeText = DecimalText(DecimalFromDouble(size));
    q.MinTenths = minTenths;
    q.MaxTenths = maxTenths;
    q.System = system;
    q.Limit = limit;
    return q;
}

// The same search over every grade pair.
FitQuery AllGradesQuery(double size, std::int64_t minTenths, std::int64_t maxTenths, FitSystem system,
                        std::size_t limit = 0) {
    FitQuery q = Query(size, minTenths, maxTenths, system, limit);
    q.AllGrades = true;
    return q;
}

std::size_t RecommendedOrPreferred(const std::vector<FitCandidate>& fits) {
    std::size_t count = 0;
    for (const FitCandidate& fit : fits) count += fit.Group == FitGroup::Recommended || fit.Group == FitGroup::Preferred;
    return count;
}

// The result points into the vector passed in, so the answer must outlive it. Calls on a temporary
// answer may only compare the pointer with null.
const FitCandidate* Find(const std::vector<FitCandidate>& fits, const std::string& text) {
    for (const FitCandidate& fit : fits) {
        if (fit.Text == text) return &fit;
    }
    return nullptr;
}

std::vector<std::string> Texts(const std::vector<FitCandidate>& fits) {
    std::vector<std::string> texts;
    for (const FitCandidate& fit : fits) texts.push_back(fit.Text);
    return texts;
}


// --- Published values -------------------------------------------------------

struct PublishedCase {
    const char* name;
    double size;
    // The window, with both ends included. A negative value is an interference: H7/s6 at 50 mm
    // runs from 0 - 59 = -59 um to 25 - 43 = -18 um, written -590 and -180.
    std::int64_t min, max;  // tenths of a micrometre
    FitSystem system;
    const char* included;   // a fit of the answer, with its group and limits
    FitGroup group;
    std::int64_t clearanceMin, clearanceMax;
    // Chosen to miss by one end. At 50 mm H7/h6 gives 0 to 410, so its smallest clearance falls
    // short of the 90 that H7/g6 just meets.
    const char* excluded;   // a fit close to it that does not qualify
};

// GoogleTest prints a parameter through this operator, so a failure shows the case's name instead
// of the bytes of the struct.
std::ostream& operator<<(std::ostream& out, const PublishedCase& c) { return out << c.name; }

class PublishedFits : public BuiltData, public ::testing::WithParamInterface<PublishedCase> {};

TEST_P(PublishedFits, IncludeTheFitAndLeaveOutItsNeighbour) {
    const PublishedCase& c = GetParam();
    // Every grade pair, so that H2/h2 is a candidate.
    const FitAnswer answer = FindFits(AllGradesQuery(c.size, c.min, c.max, c.system));
    const FitCandidate* fit = Find(answer.Fits, c.included);
    ASSERT_NE(fit, nullptr) << c.included << " missing";
    EXPECT_EQ(fit->Group, c.group);
    EXPECT_EQ(fit->ClearanceMin, c.clearanceMin);
    EXPECT_EQ(fit->ClearanceMax, c.clearanceMax);
    EXPECT_EQ(fit->Distance, 0);
    EXPECT_EQ(Find(answer.Fits, c.excluded), nullptr) << c.excluded << " should not qualify";
    // Misses only beside fewer than three recommended or preferred fits, and
    // then only recommended ones.
    EXPECT_EQ(answer.Misses.empty(), RecommendedOrPreferred(answer.Fits) >= 3);
    for (const FitCandidate& miss : answer.Misses) {
        EXPECT_EQ(miss.Group, FitGroup::Recommended) << miss.Text;
        EXPECT_GT(miss.Distance, 0) << miss.Text;
    }
}

// ISO 286-2 at 50 mm: H7 +25/0, g6 -9/-25, h6 0/-16, f7 -25/-50, s6 +59/+43,
// r6 +50/+34, F8 +64/+25, h7 0/-25; H2 and h2 2,5 um wide. At 25 and 30 mm
// (24..30) H7 +21/0, g6 -7/-20; over 30 mm H7 +25/0, g6 -9/-25.
INSTANTIATE_TEST_SUITE_P(
    Iso286, PublishedFits,
    ::testing::Values(
        PublishedCase{"h7g6_at_50", 50, 90, 500, FitSystem::HoleBasis, "H7/g6", FitGroup::Recommended, 90, 500,
                      "H7/h6"},
        PublishedCase{"h7f7_at_50", 50, 250, 750, FitSystem::HoleBasis, "H7/f7", FitGroup::Recommended, 250, 750,
                      "H7/g6"},
        PublishedCase{"interference_h7s6_at_50", 50, -590, -180, FitSystem::HoleBasis, "H7/s6",
                      FitGroup::Recommended, -590, -180, "H7/r6"},
        PublishedCase{"shaft_basis_f8h7_at_50", 50, 250, 890, FitSystem::ShaftBasis, "F8/h7", FitGroup::Recommended,
                      250, 890, "H7/f7"},
        PublishedCase{"both_systems_at_50", 50, 250, 890, FitSystem::Both, "H7/f7", FitGroup::Recommended, 250, 750,
                      "H7/g6"},
        PublishedCase{"h2h2_to_the_tenth", 50, 0, 50, FitSystem::HoleBasis, "H2/h2", FitGroup::Other, 0, 50,
                      "H3/h3"},
        PublishedCase{"h7g6_at_25", 25, 70, 410, FitSystem::HoleBasis, "H7/g6", FitGroup::Recommended, 70, 410,
                      "H8/g6"},
        PublishedCase{"upper_bound_of_24_30", 30, 70, 410, FitSystem::HoleBasis, "H7/g6", FitGroup::Recommended, 70,
                      410, "H7/f7"}));

TEST_F(BuiltData, JustOverARangeBoundTheNextRangesValuesDecide) {
    // 30,001 mm lies in 30..40, where H7/g6 reaches 0,050 mm.
    const FitAnswer over = FindFits(Query(30.001, 70, 410, FitSystem::HoleBasis));
    // From this range on H7/g6 gives 90 to 500, and 500 is past the window's 410. The wider window
    // below finds the fit, which shows that it was left out for its values and not for want of a
    // record.
    EXPECT_EQ(Find(over.Fits, "H7/g6"), nullptr);
    const FitAnswer wider = FindFits(Query(30.001, 90, 500, FitSystem::HoleBasis));
    ASSERT_NE(Find(wider.Fits, "H7/g6"), nullptr);
}

TEST_F(BuiltData, ABoundJustInsideATenthLeavesTheFitThatReachesItOut) {
    // H7/g6 at 50 mm reaches 0,050 mm exactly: a largest clearance typed a hair
    // below it keeps the fit out, whatever the digits.
    const FitAnswer answer =
        FindFits(Query(50, WindowMinimumTenths(0.009), WindowMaximumTenths(0.04999999999), FitSystem::HoleBasis));
    EXPECT_EQ(Find(answer.Fits, "H7/g6"), nullptr);
    EXPECT_NE(Find(FindFits(Query(50, WindowMinimumTenths(0.009), WindowMaximumTenths(0.05), FitSystem::HoleBasis)).Fits,
                   "H7/g6"),
              nullptr);
}

TEST_F(BuiltData, ATenthInsideTheBoundLeavesTheFitOut) {
    // H2/h2 at 50 mm reaches exactly 0,005 mm (a pair of every grade's search).
    EXPECT_EQ(Find(FindFits(AllGradesQuery(50, 0, 49, FitSystem::HoleBasis)).Fits, "H2/h2"), nullptr);
    EXPECT_EQ(Find(FindFits(AllGradesQuery(50, 1, 50, FitSystem::HoleBasis)).Fits, "H2/h2"), nullptr);
    EXPECT_NE(Find(FindFits(AllGradesQuery(50, 0, 50, FitSystem::HoleBasis)).Fits, "H2/h2"), nullptr);
}

TEST(FitGrades, SensiblePairsAreGradesFiveToTwelveTheHoleEqualOrOneCoarser) {
    for (const auto& [hole, shaft, sensible] : std::vector<std::tuple<int, int, bool>>{
             {7, 6, true}, {7, 7, true}, {5, 5, true}, {12, 11, true}, {12, 12, true}, {6, 5, true},
             {6, 7, false}, {8, 6, false}, {4, 4, false}, {5, 4, false}, {13, 12, false}, {13, 13, false},
             {1, 6, false}, {6, 1, false}, {18, 18, false}}) {
        EXPECT_EQ(IsSensibleGradePair(hole, shaft), sensible) << hole << "/" << shaft;
    }
}

TEST_F(BuiltData, ByDefaultOnlySensibleGradePairsOutsideTheRecommendedFits) {
    // 40 mm, 0,020 to 0,050 hole-basis: every grade pair gives H4/f6, H6/f2,
    // H1/f6, ... and no recommended fit.
    const FitAnswer every = FindFits(AllGradesQuery(40, 200, 500, FitSystem::HoleBasis));
    for (const char* odd : {"H4/f6", "H6/f2", "H1/f6"}) EXPECT_NE(Find(every.Fits, odd), nullptr) << odd;
    const FitAnswer sensible = FindFits(Query(40, 200, 500, FitSystem::HoleBasis));
    ASSERT_FALSE(sensible.Fits.empty());
    EXPECT_LT(sensible.Qualified, every.Qualified);
    for (const FitCandidate& fit : sensible.Fits) {
        if (fit.Group == FitGroup::Recommended) continue;
        EXPECT_TRUE(IsSensibleGradePair(fit.HoleClass.Grade, fit.ShaftClass.Grade)) << fit.Text;
    }
    EXPECT_NE(Find(sensible.Fits, "H5/f5"), nullptr);
    for (const char* odd : {"H4/f6", "H6/f2", "H1/f6"}) EXPECT_EQ(Find(sensible.Fits, odd), nullptr) << odd;
    // A recommended fit of odd grades stays a candidate: H6/f6, H5/g4 (the hole finer).
    const FitAnswer recommended = FindFits(Query(40, 90, 270, FitSystem::HoleBasis));
    EXPECT_NE(Find(recommended.Fits, "H5/g4"), nullptr);
}

TEST_F(BuiltData, FewerThanThreeRecommendedOrPreferredFitsBringTheNearestRecommendedMisses) {
    const FitQuery query = Query(40, 200, 500, FitSystem::HoleBasis);
    const FitAnswer answer = FindFits(query);
    ASSERT_FALSE(answer.Fits.empty());
    ASSERT_LT(RecommendedOrPreferred(answer.Fits), 3u);
    // H6/f6 (0,025..0,057) lies 0,007 outside, H7/g6 (0,009..0,050) 0,011.
    ASSERT_EQ(answer.Misses.size(), RecommendedMissCount);
    EXPECT_EQ(answer.Misses[0].Text, "H6/f6");
    EXPECT_EQ(answer.Misses[0].Distance, 70);
    EXPECT_NE(Find(answer.Misses, "H7/g6"), nullptr);
    for (std::size_t i = 0; i < answer.Misses.size(); ++i) {
        EXPECT_EQ(answer.Misses[i].Group, FitGroup::Recommended) << answer.Misses[i].Text;
        EXPECT_GT(answer.Misses[i].Distance, 0) << answer.Misses[i].Text;
        if (i > 0) {
            EXPECT_LE(answer.Misses[i - 1].Distance, answer.Misses[i].Distance);
        }
    }
    // Written beside the fits, marked as misses.
    const std::string text = FitAnswerText(answer, ".");
    EXPECT_NE(text.find("H5/f5  Lmin=0.025 Lmax=0.047  (other)\n"), std::string::npos) << text;
    EXPECT_NE(text.find("H6/f6  Lmin=0.025 Lmax=0.057  (miss, recommended)\n"), std::string::npos) << text;
    EXPECT_LT(text.find("(other)"), text.find("(miss, recommended)"));
    const std::string json = FitAnswerJson(query, answer);
    EXPECT_NE(json.find("\"misses\": [{\"fit\": \"H6/f6\", \"group\": \"recommended\""), std::string::npos) << json;
    // Three recommended fits: no misses.
    const FitAnswer enough = FindFits(Query(50, 90, 500, FitSystem::HoleBasis));
    EXPECT_GE(RecommendedOrPreferred(enough.Fits), 3u);
    EXPECT_TRUE(enough.Misses.empty());
}

// The window of 0,2 mm to either side is wide enough to take in fits of both systems. H7/h6
// belongs to both, which makes it the fit that a careless merge of the two searches would list
// twice.
TEST_F(BuiltData, SystemsTakeTheirBasicLetterAndBothTakeEachFitOnce) {
    const FitAnswer hole = FindFits(Query(50, -2000, 2000, FitSystem::HoleBasis));
    const FitAnswer shaft = FindFits(Query(50, -2000, 2000, FitSystem::ShaftBasis));
    const FitAnswer both = FindFits(Query(50, -2000, 2000, FitSystem::Both));
    for (const FitCandidate& fit : hole.Fits) EXPECT_EQ(fit.HoleClass.Letter, "H") << fit.Text;
    for (const FitCandidate& fit : shaft.Fits) EXPECT_EQ(fit.ShaftClass.Letter, "h") << fit.Text;
    std::set<std::string> expected;
    for (const auto* part : {&hole, &shaft}) {
        for (const std::string& text : Texts(part->Fits)) expected.insert(text);
    }
    const std::vector<std::string> bothTexts = Texts(both.Fits);
    EXPECT_EQ(std::set<std::string>(bothTexts.begin(), bothTexts.end()), expected);
    // The set comparison above hides duplicates, so the plain count has to match as well.
    EXPECT_EQ(bothTexts.size(), expected.size()) << "a fit of both systems listed twice";
    EXPECT_EQ(both.Qualified, expected.size());
    ASSERT_NE(Find(both.Fits, "H7/h6"), nullptr);
}

// --- Agreement with the one-class lookups -----------------------------------

// Sizes on and just beside range bounds, and inside a range, as typed.
class LookupAgreement : public BuiltData, public ::testing::WithParamInterface<const char*> {};

struct LookedUp {
    std::int32_t upper, lower;
    std::int32_t half;  // js, JS: the half file unit of ±ITn/2, in tenths
};

// The lookup of one class, as the compute command makes it; none without a value.
std::optional<LookedUp> LookUp(std::uint8_t hole, const std::string& letter, int grade, double size) {
    std::optional<FoundDeviations> found;
    try {
        found = FindDeviations(State.ToleranceFile, hole, letter, static_cast<std::uint8_t>(grade), size);
    } catch (const InOutError&) {
        return std::nullopt;
    }
    if (!found) return std::nullopt;
    return LookedUp{found->Upper, found->Lower, found->HalfTenths};
}

// The file holds grades up to 4 in tenths of a micrometre and coarser ones in whole micrometres:
// 70 at grade 4 stays 70, -9 at grade 6 becomes -90. Widening before the multiplication keeps a
// large value from overflowing 32 bits.
std::int64_t Tenths(std::int32_t value, int grade) { return grade <= 4 ? value : std::int64_t{value} * 10; }

TEST_P(LookupAgreement, EveryFitIsTheComputeCommandsFitAndNoneIsMissing) {
    const double size = ParseDecimal(GetParam());
    FitQuery query = AllGradesQuery(size, -300, 600, FitSystem::Both);
    query.SizeText = DecimalNumberText(GetParam());
    const FitAnswer answer = FindFits(query);

    // A plain scan: every pair of the two systems, from one lookup per class.
    std::map<std::string, std::pair<std::int64_t, std::int64_t>> expected;
    struct Class {
        std::string designation, letter;
        int grade;
        LookedUp values;
    };
    std::vector<Class> holes, shafts;
    for (const std::uint8_t side : {std::uint8_t{1}, std::uint8_t{0}}) {
        for (const std::string& letter : DeviationLetters(side, FilterLevel::Full)) {
            for (int grade = 1; grade <= 18; ++grade) {
                if (const auto found = LookUp(side, letter, grade, size)) {
                    (side == 1 ? holes : shafts).push_back({letter + std::to_string(grade), letter, grade, *found});
                }
            }
        }
    }
    for (const Class& h : holes) {
        for (const Class& s : shafts) {
            if (h.letter != "H" && s.letter != "h") continue;
            const std::int64_t min =
                Tenths(h.values.lower, h.grade) - h.values.half - (Tenths(s.values.upper, s.grade) + s.values.half);
            const std::int64_t max =
                Tenths(h.values.upper, h.grade) + h.values.half - (Tenths(s.values.lower, s.grade) - s.values.half);
            if (min >= query.MinTenths && max <= query.MaxTenths) expected[h.designation + "/" + s.designation] = {min, max};
        }
    }
    ASSERT_FALSE(expected.empty());
    ASSERT_EQ(answer.Fits.size(), expected.size());

    for (const FitCandidate& fit : answer.Fits) {
        const auto wanted = expected.find(fit.Text);
        ASSERT_NE(wanted, expected.end()) << fit.Text;
        EXPECT_EQ(fit.ClearanceMin, wanted->second.first) << fit.Text;
        EXPECT_EQ(fit.ClearanceMax, wanted->second.second) << fit.Text;
        // The figures the compute command shows for this fit, text for text.
        const auto request = ClassRequest(GetParam(), fit.Text);
        ASSERT_TRUE(request.has_value()) << fit.Text;
        const ComputedResult shown = ComputeResult(*request);
        ASSERT_TRUE(shown.Hole && shown.Shaft && shown.Fit) << fit.Text;
        const SideTexts hole = SideTextsOf(SideValuesOf(fit.HoleClass, query), ",");
        const SideTexts shownHole = SideTextsOf(*shown.Hole, ",");
        const SideTexts shaft = SideTextsOf(SideValuesOf(fit.ShaftClass, query), ",");
        const SideTexts shownShaft = SideTextsOf(*shown.Shaft, ",");
        for (const auto& [mine, theirs] : {std::pair{hole.Nominal, shownHole.Nominal}, {hole.Upper, shownHole.Upper}, {hole.Lower, shownHole.Lower},
                                           {hole.Tolerance, shownHole.Tolerance}, {hole.Max, shownHole.Max},
                                           {hole.Min, shownHole.Min}, {shaft.Upper, shownShaft.Upper},
                                           {shaft.Lower, shownShaft.Lower}, {shaft.Tolerance, shownShaft.Tolerance},
                                           {shaft.Max, shownShaft.Max}, {shaft.Min, shownShaft.Min}}) {
            EXPECT_EQ(mine, theirs) << fit.Text;
        }
        EXPECT_EQ(FitValuesOf(fit).Max, shown.Fit->Max) << fit.Text;
        EXPECT_EQ(FitValuesOf(fit).Min, shown.Fit->Min) << fit.Text;
        const FitTexts line = FitTextsOf(FitValuesOf(fit), ",");
        const FitTexts shownLine = FitTextsOf(*shown.Fit, ",");
        EXPECT_EQ(line.First.Caption + line.First.Value, shownLine.First.Caption + shownLine.First.Value) << fit.Text;
        EXPECT_EQ(line.Second.Caption + line.Second.Value, shownLine.Second.Caption + shownLine.Second.Value)
            << fit.Text;
    }
}

// 0,5 and 3150 are the smallest and largest sizes that IsFinderSize accepts. Both decimal
// separators occur, since the text goes through the parser as typed.
INSTANTIATE_TEST_SUITE_P(RangeBounds, LookupAgreement,
                         ::testing::Values("0,5", "3", "3,001", "10", "10,0001", "50", "50.5", "500", "500,01",
                                           "3150"));

// --- Order, groups, misses: a small file ------------------------------------

constexpr std::uint8_t Range40_50 = 9;

class SmallFile : public ::testing::Test {
protected:
    void SetUp() override {
        ResetCalcState();
        BindDataFiles(State, dir_.Path().string() + "/");
    }
    void TearDown() override { ResetCalcState(); }
    void Write(const std::vector<ToleranceRecord>& records) { WriteToleranceFile(dir_.File("pasmir.dan"), records); }
    std::string Path() const { return dir_.File("pasmir.dan"); }

private:
    TempDir dir_;
};

// Values are in file units, upper deviation first: tenths of a micrometre up to grade 4,
// micrometres above. The fixed range makes the records visible to a search at 50 mm.
ToleranceRecord Hole(const std::string& letter, int grade, std::int32_t upper, std::int32_t lower) {
    return MakeToleranceRecord(1, static_cast<std::uint8_t>(grade), letter, Range40_50, upper, lower);
}
ToleranceRecord Shaft(const std::string& letter, int grade, std::int32_t upper, std::int32_t lower) {
    return MakeToleranceRecord(0, static_cast<std::uint8_t>(grade), letter, Range40_50, upper, lower);
}

TEST_F(SmallFile, GroupsComeInOrderThenCoarserGradesThenTheText) {
    Write({Hole("H", 7, 25, 0), Hole("H", 9, 62, 0), Hole("H", 6, 16, 0), Shaft("g", 6, -9, -25),
           Shaft("h", 6, 0, -16), Shaft("g", 5, -9, -20), Shaft("zc", 6, -9, -25), Shaft("h", 5, 0, -11)});
    // Every grade pair: the order of the groups is the matter here.
    const FitAnswer answer = FindFits(AllGradesQuery(50, -1000, 1000, FitSystem::HoleBasis));
    // Recommended: H7/g6 and H7/h6 (the same tolerances, so by text), H7/h5
    // (of the shaft-basis list), H6/g5 and H6/h5 with finer grades. Both
    // preferred but in no list: H9/g6, H9/h6. Both normal: H9/g5, H9/h5, H7/g5,
    // H6/g6, H6/h6. zc is in no filter.
    EXPECT_EQ(Texts(answer.Fits),
              (std::vector<std::string>{"H7/g6", "H7/h6", "H7/h5", "H6/g5", "H6/h5", "H9/g6", "H9/h6", "H9/g5",
                                        "H9/h5", "H7/g5", "H6/g6", "H6/h6", "H9/zc6", "H7/zc6", "H6/zc6"}));
    const std::vector<FitGroup> groups = {FitGroup::Recommended, FitGroup::Recommended, FitGroup::Recommended,
                                          FitGroup::Recommended, FitGroup::Recommended, FitGroup::Preferred,
                                          FitGroup::Preferred,   FitGroup::Normal,      FitGroup::Normal,
                                          FitGroup::Normal,      FitGroup::Normal,      FitGroup::Normal,
                                          FitGroup::Other,       FitGroup::Other,       FitGroup::Other};
    ASSERT_EQ(answer.Fits.size(), groups.size());
    for (std::size_t i = 0; i < groups.size(); ++i) EXPECT_EQ(answer.Fits[i].Group, groups[i]) << answer.Fits[i].Text;
}

TEST_F(SmallFile, TheLimitKeepsTheFirstInOrderAndCountsThemAll) {
    Write({Hole("H", 7, 25, 0), Hole("H", 9, 62, 0), Shaft("g", 6, -9, -25), Shaft("h", 6, 0, -16)});
    // Every grade pair (H9/g6 is none of the sensible ones): the limit is the matter here.
    const FitAnswer all = FindFits(AllGradesQuery(50, -1000, 1000, FitSystem::HoleBasis, 0));
    const FitAnswer two = FindFits(AllGradesQuery(50, -1000, 1000, FitSystem::HoleBasis, 2));
    ASSERT_EQ(all.Fits.size(), 4u);
    EXPECT_EQ(Texts(two.Fits), (std::vector<std::string>{all.Fits[0].Text, all.Fits[1].Text}));
    EXPECT_EQ(two.Qualified, 4u);
}

TEST_F(SmallFile, NothingQualifiesGivesTheNearestMisses) {
    Write({Hole("H", 7, 25, 0), Hole("H", 8, 39, 0), Shaft("g", 6, -9, -25), Shaft("f", 7, -25, -50),
           Shaft("h", 6, 0, -16)});
    // A window of 0,010 to 0,050: H7/g6 (0,009..0,050) lies 0,001 outside,
    // H7/h6 (0..0,041) 0,010, H8/g6 (0,009..0,064) 0,015, H7/f7 (0,025..0,075)
    // 0,025, H8/h6 (0..0,055) 0,015, H8/f7 (0,025..0,089) 0,039.
    const FitAnswer answer = FindFits(AllGradesQuery(50, 100, 500, FitSystem::HoleBasis, 4));
    EXPECT_TRUE(answer.Fits.empty());
    EXPECT_EQ(answer.Qualified, 0u);
    EXPECT_EQ(Texts(answer.Misses), (std::vector<std::string>{"H7/g6", "H7/h6", "H8/g6", "H8/h6"}));
    ASSERT_EQ(answer.Misses.size(), 4u);
    EXPECT_EQ(answer.Misses[0].Distance, 10);
    EXPECT_EQ(answer.Misses[1].Distance, 100);
    EXPECT_EQ(answer.Misses[2].Distance, 150);
    EXPECT_EQ(answer.Misses[3].Distance, 150);
    const std::string text = FitAnswerText(answer, ",");
    EXPECT_EQ(text.substr(0, text.find('\n')), "H7/g6  Lmin=0,009 Lmax=0,05  (miss, recommended)");
}

TEST_F(SmallFile, MissesBesideTheFitsAreRecommendedOnesAndOnlyBesideFewerThanThree) {
    // One recommended fit qualifies: the recommended H7/h6 (0..0,041) is
    // listed beside it, H7/g7 (0,009..0,059), sensible but in no fit list, is not.
    Write({Hole("H", 7, 25, 0), Shaft("g", 6, -9, -25), Shaft("h", 6, 0, -16), Shaft("g", 7, -9, -34)});
    const FitAnswer one = FindFits(Query(50, 90, 500, FitSystem::HoleBasis));
    EXPECT_EQ(Texts(one.Fits), (std::vector<std::string>{"H7/g6"}));
    EXPECT_EQ(Texts(one.Misses), (std::vector<std::string>{"H7/h6"}));
    // Three recommended fits qualify: nothing beside them.
    Write({Hole("H", 7, 25, 0), Hole("H", 6, 16, 0), Shaft("g", 6, -9, -25), Shaft("h", 6, 0, -16),
           Shaft("g", 5, -9, -20), Shaft("f", 7, -25, -50)});
    const FitAnswer three = FindFits(Query(50, 0, 750, FitSystem::HoleBasis));
    EXPECT_GE(RecommendedOrPreferred(three.Fits), 3u);
    EXPECT_TRUE(three.Misses.empty());
}

TEST_F(SmallFile, FileUnitsAreTenthsUpToGradeFourAndMicrometresAbove) {
    // H4 +7 um written as 70 tenths, g5 -9 um as 9 micrometres: a smallest
    // clearance of exactly 0,009 mm meets a window starting there.
    Write({Hole("H", 4, 70, 0), Shaft("g", 5, -9, -20), Shaft("g", 4, -90, -160)});
    const FitAnswer answer = FindFits(AllGradesQuery(50, 90, 270, FitSystem::HoleBasis));
    ASSERT_EQ(Texts(answer.Fits), (std::vector<std::string>{"H4/g5", "H4/g4"}));
    EXPECT_EQ(answer.Fits[0].ClearanceMin, 90);
    EXPECT_EQ(answer.Fits[0].ClearanceMax, 270);
    EXPECT_EQ(answer.Fits[1].ClearanceMax, 230);
}

// Each extra record would change the result if it were used: the one of range 8 would give a
// largest clearance of 260, the second H7 10240, the second g6 250. JS7 with g6 has no basic side,
// so even a search of both systems leaves it out.
TEST_F(SmallFile, TheFirstRecordOfAClassCountsAndOtherRangesAreNotRead) {
    Write({MakeToleranceRecord(1, 7, "H", 8, 1, 0), Hole("H", 7, 25, 0), Hole("H", 7, 999, 0),
           Shaft("g", 6, -9, -25), Shaft("g", 6, 0, 0), Hole("JS", 7, 12, -12)});
    const FitAnswer answer = FindFits(Query(50, -1000, 1000, FitSystem::Both));
    EXPECT_EQ(Texts(answer.Fits), (std::vector<std::string>{"H7/g6"}));
    // 25 - (-25) = 50 um, from the first H7 and the first g6 of the range.
    EXPECT_EQ(answer.Fits[0].ClearanceMax, 500);
}

// One missing deviation is enough to drop a class: H8 lacks the upper one and h6 the lower one.
// That leaves one of the four pairs.
TEST_F(SmallFile, ClassesWithoutAValueAreNoCandidates) {
    Write({Hole("H", 7, 25, 0), Hole("H", 8, NoValue, 0), Shaft("g", 6, -9, -25), Shaft("h", 6, 0, NoValue)});
    EXPECT_EQ(Texts(FindFits(Query(50, -1000, 1000, FitSystem::HoleBasis)).Fits), (std::vector<std::string>{"H7/g6"}));
}

// The search reads the file it is given, and leaves it closed.
TEST_F(SmallFile, TheSearchReadsTheFileGivenAndClosesIt) {
    Write({Hole("H", 7, 25, 0), Shaft("g", 6, -9, -25)});
    const std::string path = State.ToleranceFile.Path();
    ResetCalcState();
    RecordFile own;
    own.Assign(path);
    EXPECT_EQ(Texts(FindFits(own, Query(50, 0, 1000, FitSystem::HoleBasis)).Fits), (std::vector<std::string>{"H7/g6"}));
    EXPECT_FALSE(own.IsOpen());
    EXPECT_FALSE(State.ToleranceFile.IsOpen());
}

TEST_F(SmallFile, ADamagedRecordOfAClassSearchedFailsTheSearch) {
    // Upper below lower: no sound file holds it.
    Write({Hole("H", 7, 25, 0), Shaft("g", 6, -25, -9)});
    EXPECT_EQ(InOutErrorOf([] { FindFits(Query(50, 0, 1000, FitSystem::HoleBasis)); }, "pasmir.dan"),
              IoErrorCode::InvalidRecord);
    // A damaged class the system does not look at is not read.
    Write({Hole("H", 7, 25, 0), Hole("G", 7, 0, 34), Shaft("g", 6, -9, -25)});
    // Zero stands for no error. G7 is as damaged as g6 was, with 0 above 34, but a hole-basis
    // search passes over hole letters other than H before it judges their values.
    EXPECT_EQ(InOutErrorOf([] { FindFits(Query(50, 0, 1000, FitSystem::HoleBasis)); }, "pasmir.dan"), 0);
}

// A side with no records at all is an error and not an empty answer, unlike a search where classes
// exist but no fit qualifies. The second part repeats this with a file of no records.
TEST_F(SmallFile, ASideWithoutAnyRecordIsReadBeyondTheEnd) {
    Write({Hole("H", 7, 25, 0)});
    EXPECT_EQ(InOutErrorOf([] { FindFits(Query(50, 0, 1000, FitSystem::HoleBasis)); }), IoErrorCode::ReadBeyondEnd);
    Write({});
    EXPECT_EQ(InOutErrorOf([] { FindFits(Query(50, 0, 1000, FitSystem::Both)); }), IoErrorCode::ReadBeyondEnd);
}

TEST_F(SmallFile, AnIncompleteLastRecordEndsTheReading) {
    Write({Hole("H", 7, 25, 0), Shaft("g", 6, -9, -25)});
    std::vector<std::uint8_t> bytes = ReadBytes(Path());
    // Seven zero bytes are too few for a record. The complete records before them must still
    // count, and the rest must raise no error.
    bytes.resize(bytes.size() + 7, 0);
    WriteBytes(Path(), bytes);
    EXPECT_EQ(Texts(FindFits(Query(50, 0, 1000, FitSystem::HoleBasis)).Fits), (std::vector<std::string>{"H7/g6"}));
}

// Nothing is written here, so the bound path leads to no file, and the search must raise the error
// instead of returning an empty answer.
TEST_F(SmallFile, AMissingFileIsTheLookupsError) {
    EXPECT_EQ(InOutErrorOf([] { FindFits(Query(50, 0, 1000, FitSystem::Both)); }), IoErrorCode::FileNotFound);
}

// --- The window's bounds and the words ------------------------------------

struct BoundCase {
    double millimetres;
    std::int64_t minimum, maximum;
};

TEST(FitWindow, BoundsOfFourDecimalsAreExactAndOthersAreTakenInwards) {
    for (const BoundCase& c : std::vector<BoundCase>{{0.009, 90, 90},
                                                     {0.05, 500, 500},
                                                     {-0.06, -600, -600},
                                                     {0.0001, 1, 1},
                                                     {0.3, 3000, 3000},
                                                     {1.1, 11000, 11000},
                                                     {0, 0, 0},
                                                     {0.00005, 1, 0},
                                                     {-0.00005, 0, -1},
                                                     {0.01234567, 124, 123},
                                                     // Within 1e-9 of a tenth, yet not on it: inwards.
                                                     {0.04999999999, 500, 499},
                                                     {0.05000000001, 501, 500},
                                                     {0.0090000000001, 91, 90},
                                                     {-0.0599999999999, -599, -600},
                                                     {123.4999999999999, 1235000, 1234999}}) {
        EXPECT_EQ(WindowMinimumTenths(c.millimetres), c.minimum) << c.millimetres;
        EXPECT_EQ(WindowMaximumTenths(c.millimetres), c.maximum) << c.millimetres;
    }
    // Typed with more digits than a double holds: the text decides.
    for (const auto& [text, minimum, maximum] : std::vector<std::tuple<const char*, std::int64_t, std::int64_t>>{
             {"0.0500000000000000001", 501, 500}, {"0.04999999999999999999", 500, 499}, {"0.05", 500, 500},
             {"-0.0500000000000000001", -500, -501}, {"5e-2", 500, 500}, {"0.00009", 1, 0}}) {
        EXPECT_EQ(WindowMinimumTenthsOf(text), minimum) << text;
        EXPECT_EQ(WindowMaximumTenthsOf(text), maximum) << text;
    }
    // Far beyond any clearance: held, not overflowed.
    EXPECT_GT(WindowMaximumTenths(1e300), 100000000);
    EXPECT_LT(WindowMinimumTenths(-1e300), -100000000);
}

TEST(FitWindow, NumbersAreTypedAsTheSizeBoxTakesThemAndNothingElseIsOne) {
    EXPECT_EQ(ParseFinderNumber("0,009"), 0.009);
    EXPECT_EQ(ParseFinderNumber(" -0.06"), -0.06);
    EXPECT_EQ(ParseFinderNumber("5E-3"), 0.005);
    // The result is optional, so a typed zero has to come back as the value 0 and not as an empty
    // result.
    EXPECT_EQ(ParseFinderNumber("0"), 0.0);
    // "1e999" is well formed but too large for a double, and it is refused like the malformed
    // texts.
    for (const char* text : {"", "x", "0,0,1", "1e999", "--1", "0.1mm"}) EXPECT_FALSE(ParseFinderNumber(text)) << text;
}

TEST(FitWindow, SystemWordsAndSizes) {
    EXPECT_EQ(SystemOfWord("hole"), FitSystem::HoleBasis);
    EXPECT_EQ(SystemOfWord("shaft"), FitSystem::ShaftBasis);
    EXPECT_EQ(SystemOfWord("both"), FitSystem::Both);
    // The words are matched with their case, and an unknown one gives no value instead of a
    // default system.
    EXPECT_FALSE(SystemOfWord("Hole").has_value());
    EXPECT_FALSE(SystemOfWord("").has_value());
    EXPECT_TRUE(IsFinderSize(0.5));
    EXPECT_TRUE(IsFinderSize(3150));
    EXPECT_FALSE(IsFinderSize(0.4999));
    EXPECT_FALSE(IsFinderSize(3150.001));
}

}  // namespace
