// The search against a reference written the plain way: every class of the
// catalogue looked up on its own, every pair of the systems weighed, the
// qualifying fits sorted by the order the finder documents (group, the larger
// tolerance sum first, then the texts of the hole's and the shaft's
// designations) and the misses chosen by their rule. Over a table of sizes
// (range bounds, the sizes up to 1 mm where some classes are unused), windows,
// systems, grade choices and limits the two answers agree field for field,
// in the same order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "catalogues/catalogue_tables.h"
#include "core/fit_finder.h"
#include "engine/calc_state.h"
#include "engine/proc.h"
#include "engine/zamiana.h"
#include "support/built_data_test.h"

namespace {

// One class of a side at the tested size, with its limits in tenths of a micrometre: H7 at 50 has
// Upper 250 and Lower 0. The level is kept per class so that PairOf can grade a pair without
// asking the catalogue again.
struct ReferenceClass {
    ClassAtSize Class;
    std::string Designation;
    int Level = 0;  // 0 full, 1 normal, 2 preferred
};

// Compares whole entries, so grade "1" does not match an entry "10".
bool Lists(const std::vector<std::string>& entries, const std::string& entry) {
    return std::find(entries.begin(), entries.end(), entry) != entries.end();
}

// Every class of a side with a value at the size, each from its own lookup.
std::vector<ReferenceClass> ClassesOfSide(std::uint8_t hole, const std::string& sizeText) {
    std::vector<ReferenceClass> classes;
    const double size = ParseDecimal(sizeText);
    for (const std::string& letter : DeviationLetters(hole, FilterLevel::Full)) {
        // Each letter is tried with each grade from 1 to 18. A combination without a value at this
        // size is skipped below, so a class unused at small sizes never enters a pair.
        for (int grade = 1; grade <= 18; ++grade) {
            const std::optional<SideTenths> found = FindField(State.ToleranceFile, hole, letter,
                                                              static_cast<std::uint8_t>(grade), size,
                                                              DecimalNumberText(sizeText));
            if (!found) continue;
            ReferenceClass c;
            c.Class.Hole = hole;
            c.Class.Letter = letter;
            c.Class.Grade = static_cast<std::uint8_t>(grade);
            c.Class.Upper = found->Upper;
            c.Class.Lower = found->Lower;
            c.Designation = letter + std::to_string(grade);
            const std::string gradeText = std::to_string(grade);
            // The preferred list is asked first, so a grade found in both lists gets 2. The grade
            // is looked up under its own letter, since the lists are given per letter.
            c.Level = Lists(Grades(hole, FilterLevel::Preferred, letter), gradeText) ? 2
                      : Lists(Grades(hole, FilterLevel::Normal, letter), gradeText) ? 1
                                                                                     : 0;
            classes.push_back(std::move(c));
        }
    }
    return classes;
}

// "H7/g6" for every recommended fit of either system.
std::set<std::string> RecommendedFits() {
    std::set<std::string> fits;
    for (const std::string& hole : BaseFields(1, 0)) {
        for (const std::string& shaft : MatingFields(1, 0, hole)) fits.insert(hole + "/" + shaft);
    }
    // Here the base is the shaft and the mating field is the hole, yet the text is still put
    // together hole first, because PairOf looks fits up in that form. A fit listed in both systems
    // is held once by the set.
    for (const std::string& shaft : BaseFields(0, 0)) {
        for (const std::string& hole : MatingFields(0, 0, shaft)) fits.insert(hole + "/" + shaft);
    }
    return fits;
}

// Carries the two designations beside the fit so that GroupOrder can compare the hole's text first
// and then the shaft's.
struct ReferencePair {
    FitCandidate Fit;
    std::string HoleText, ShaftText;
};

// Builds the fit of two classes and measures how far it lies outside the query's window. The
// recommended list overrides the classes' own levels when the group is chosen.
FitCandidate PairOf(const ReferenceClass& hole, const ReferenceClass& shaft, const std::set<std::string>& recommended,
                    const FitQuery& query) {
    FitCandidate fit;
    fit.HoleClass = hole.Class;
    fit.ShaftClass = shaft.Class;
    fit.Text = hole.Designation + "/" + shaft.Designation;
    // The weaker class decides: a preferred hole (2) with a normal shaft (1) makes a normal fit.
    const int level = std::min(hole.Level, shaft.Level);
    fit.Group = recommended.count(fit.Text) != 0 ? FitGroup::Recommended
                : level == 2                     ? FitGroup::Preferred
                : level == 1                     ? FitGroup::Normal
                                                 : FitGroup::Other;
    // The smallest clearance pairs the smallest hole with the largest shaft. For 50 H7/g6, with H7
    // 0 to 250 and g6 -250 to -90, it is 0 + 90 = 90 and the largest is 250 + 250 = 500.
    fit.ClearanceMin = hole.Class.Lower - shaft.Class.Upper;
    fit.ClearanceMax = hole.Class.Upper - shaft.Class.Lower;
    // The overshoots at both ends are added, and 0 means that the whole clearance range lies
    // within the window, bounds included. H7/g6 with 90 to 500 scores 0 in the window 90 to 500,
    // but 380 in 90 to 120.
    fit.Distance = std::max<std::int64_t>(0, query.MinTenths - fit.ClearanceMin) +
                   std::max<std::int64_t>(0, fit.ClearanceMax - query.MaxTenths);
    return fit;
}

// The documented order of the fits, on the designations' texts.
bool GroupOrder(const ReferencePair& a, const ReferencePair& b) {
    // The sum is negated so that the larger one sorts first under an ascending comparison. Texts
    // compare character by character, which puts H10 before H7.
    return std::make_tuple(a.Fit.Group, -a.Fit.ToleranceSum(), a.HoleText, a.ShaftText) <
           std::make_tuple(b.Fit.Group, -b.Fit.ToleranceSum(), b.HoleText, b.ShaftText);
}

// Used for misses: the closest to the window come first, and equal distances fall back on the
// order of the fits.
bool Nearest(const ReferencePair& a, const ReferencePair& b) {
    if (a.Fit.Distance != b.Fit.Distance) return a.Fit.Distance < b.Fit.Distance;
    return GroupOrder(a, b);
}

// Takes the pairs by value, so sorting and cutting leave the caller's list as it was. A count of 0
// keeps them all.
std::vector<FitCandidate> First(std::vector<ReferencePair> pairs, std::size_t count,
                                bool (*before)(const ReferencePair&, const ReferencePair&)) {
    std::sort(pairs.begin(), pairs.end(), before);
    if (count != 0 && count < pairs.size()) pairs.resize(count);
    std::vector<FitCandidate> fits;
    for (const ReferencePair& pair : pairs) fits.push_back(pair.Fit);
    return fits;
}

FitAnswer ReferenceAnswer(const std::vector<ReferenceClass>& holes, const std::vector<ReferenceClass>& shafts,
                          const FitQuery& query) {
    // Built on the first call and reused for every later size and query, as it depends on neither.
    static const std::set<std::string> recommended = RecommendedFits();
    const bool holeBasis = query.System != FitSystem::ShaftBasis;
    const bool shaftBasis = query.System != FitSystem::HoleBasis;
    std::vector<ReferencePair> all;
    for (const ReferenceClass& hole : holes) {
        for (const ReferenceClass& shaft : shafts) {
            // A pair such as H7/h6 belongs to both systems. With FitSystem::Both it still enters
            // once, because each pair is visited once and needs only one of the two flags.
            const bool basicHole = holeBasis && hole.Class.Letter == "H";
            const bool basicShaft = shaftBasis && shaft.Class.Letter == "h";
            if (!basicHole && !basicShaft) continue;
            const FitCandidate fit = PairOf(hole, shaft, recommended, query);
            // Recommended fits skip the grade check, so they stay in even when AllGrades is off.
            if (fit.Group != FitGroup::Recommended && !query.AllGrades &&
                !IsSensibleGradePair(hole.Class.Grade, shaft.Class.Grade)) {
                continue;
            }
            all.push_back({fit, hole.Designation, shaft.Designation});
        }
    }
    std::vector<ReferencePair> qualified, recommendedMisses;
    for (const ReferencePair& pair : all) {
        if (pair.Fit.Distance == 0) {
            qualified.push_back(pair);
        } else if (pair.Fit.Group == FitGroup::Recommended) {
            recommendedMisses.push_back(pair);
        }
    }
    FitAnswer answer;
    // Counted before the limit cuts the list, so with limit 1 it can exceed the number of fits
    // returned.
    answer.Qualified = qualified.size();
    if (qualified.empty()) {
        // With nothing qualified, the misses come from all admitted pairs, whatever their group. A
        // limit of 0 must be replaced by the default count here, since First would read it as no
        // limit.
        answer.Misses = First(all, query.Limit != 0 ? query.Limit : DefaultMissCount, Nearest);
        return answer;
    }
    // Counts over all qualified fits rather than the limited list, so the limit does not influence
    // whether misses are added.
    const auto wellKnown = std::count_if(qualified.begin(), qualified.end(), [](const ReferencePair& pair) {
        return pair.Fit.Group == FitGroup::Recommended || pair.Fit.Group == FitGroup::Preferred;
    });
    answer.Fits = First(qualified, query.Limit, GroupOrder);
    if (static_cast<std::size_t>(wellKnown) < MinimumRecommendedOrPreferred) {
        // These extra misses are drawn from recommended fits alone and have their own fixed count,
        // independent of the query's limit.
        answer.Misses = First(recommendedMisses, RecommendedMissCount, Nearest);
    }
    return answer;
}

void ExpectSameClass(const ClassAtSize& found, const ClassAtSize& expected, const std::string& where) {
    EXPECT_EQ(found.Hole, expected.Hole) << where;
    EXPECT_EQ(found.Letter, expected.Letter) << where;
    EXPECT_EQ(found.Grade, expected.Grade) << where;
    EXPECT_EQ(found.Upper, expected.Upper) << where;
    EXPECT_EQ(found.Lower, expected.Lower) << where;
}

// The first difference only, so that a broken order does not list thousands.
void ExpectSameFits(const std::vector<FitCandidate>& found, const std::vector<FitCandidate>& expected,
                    const std::string& where) {
    // A failed ASSERT leaves only this helper, so the test goes on with its next query. Equal
    // sizes also keep the indexing below within both lists.
    ASSERT_EQ(found.size(), expected.size()) << where;
    for (std::size_t i = 0; i < found.size(); ++i) {
        const std::string at = where + " #" + std::to_string(i) + " " + expected[i].Text;
        ASSERT_EQ(found[i].Text, expected[i].Text) << at;
        EXPECT_EQ(found[i].Group, expected[i].Group) << at;
        EXPECT_EQ(found[i].ClearanceMin, expected[i].ClearanceMin) << at;
        EXPECT_EQ(found[i].ClearanceMax, expected[i].ClearanceMax) << at;
        EXPECT_EQ(found[i].Distance, expected[i].Distance) << at;
        ExpectSameClass(found[i].HoleClass, expected[i].HoleClass, at);
        ExpectSameClass(found[i].ShaftClass, expected[i].ShaftClass, at);
    }
}

// Clearance bounds in tenths of a micrometre, negative for interference: 90 to 120 means 9 to 12
// µm.
struct Window {
    const char* name;
    std::int64_t min, max;
};

// Adds the parameter interface to the existing fixture, so each size runs as its own test on the
// built data.
class AgainstReference : public BuiltData, public ::testing::WithParamInterface<const char*> {};

TEST_P(AgainstReference, EveryWindowSystemGradeChoiceAndLimitGivesTheReferenceAnswer) {
    const std::string sizeText = GetParam();
    // The classes depend on the size alone, so they are looked up once and shared by all 108
    // queries (6 windows, 3 systems, 2 grade choices, 3 limits).
    const std::vector<ReferenceClass> holes = ClassesOfSide(1, sizeText);
    const std::vector<ReferenceClass> shafts = ClassesOfSide(0, sizeText);
    ASSERT_FALSE(holes.empty());
    ASSERT_FALSE(shafts.empty());
    // A few fits, many, interferences, none at all, every fit, one exact clearance.
    const Window windows[] = {{"narrow", 90, 120},   {"wide", 90, 500},      {"interference", -600, -100},
                              {"empty", 5000000, 5000001}, {"all", -100000, 100000}, {"zero", 0, 0}};
    for (const Window& window : windows) {
        for (const FitSystem system : {FitSystem::HoleBasis, FitSystem::ShaftBasis, FitSystem::Both}) {
            for (const bool allGrades : {false, true}) {
                // 0 lists every qualified fit and takes the default number of misses; 1 and 10 cut
                // both the fits and the misses of an empty result.
                for (const std::size_t limit : {std::size_t{0}, std::size_t{1}, std::size_t{10}}) {
                    FitQuery query;
                    query.Size = ParseDecimal(sizeText);
                    query.SizeText = DecimalNumberText(sizeText);
                    query.MinTenths = window.min;
                    query.MaxTenths = window.max;
                    query.System = system;
                    query.Limit = limit;
                    query.AllGrades = allGrades;
                    const std::string where = sizeText + " " + window.name + " " + std::string(SystemWord(system)) +
                                              (allGrades ? " all grades" : "") + " limit " + std::to_string(limit);
                    const FitAnswer expected = ReferenceAnswer(holes, shafts, query);
                    const FitAnswer found = FindFits(State.ToleranceFile, query);
                    EXPECT_EQ(found.Qualified, expected.Qualified) << where;
                    ExpectSameFits(found.Fits, expected.Fits, where + " fits");
                    ExpectSameFits(found.Misses, expected.Misses, where + " misses");
                }
            }
        }
    }
}

// Up to 1 mm (classes unused there), range bounds and just over them, inside
// ranges, the largest size.
INSTANTIATE_TEST_SUITE_P(Sizes, AgainstReference,
                         ::testing::Values("0,5", "1", "1,5", "3", "10,0001", "50", "120,5", "500", "500,01",
                                           "3150"));

}  // namespace
