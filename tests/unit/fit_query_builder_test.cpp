// The fit finder's one builder of its request: what each front end hands it
// as texts, the search it makes, and the one thing wrong it reports.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "core/fit_query_builder.h"

namespace {

// Runs BuildFitQuery on lists of key and text pairs and checks which arm of the returned variant
// comes back: a FitQuery or a FitQueryError. Two tables drive the parameterized tests, one row to
// a run, so a new case is a new row. The accepted rows pin every field they list, the refused ones
// the key, the problem and the exact message. The all_grades switch has a plain test of its own.
struct BuiltCase {
    InputValues inputs;
    double size;
    // The size as text with a decimal point: "12,5" is expected back as "12.5".
    std::string sizeText;
    // Whole tenths of a micrometre, from bounds typed in millimetres: "0,009" is 9 um, so 90.
    // Negative values are interference.
    std::int64_t minTenths, maxTenths;
    FitSystem system;
    // 10 when the inputs name no limit; 0 asks for every fit.
    std::size_t limit;
};

class FitQueryBuilds : public ::testing::TestWithParam<BuiltCase> {};

TEST_P(FitQueryBuilds, TheSearchOfTheTexts) {
    const BuiltCase& c = GetParam();
    const auto built = BuildFitQuery(c.inputs);
    // The streamed message is evaluated only when the assertion fails, so this get meets an error
    // there and cannot throw on a good query.
    ASSERT_TRUE(std::holds_alternative<FitQuery>(built)) << std::get<FitQueryError>(built).Error.Message;
    const FitQuery& q = std::get<FitQuery>(built);
    // Exact comparison holds because each size in the table is a value a double represents
    // exactly.
    EXPECT_EQ(q.Size, c.size);
    EXPECT_EQ(q.SizeText, c.sizeText);
    EXPECT_EQ(q.MinTenths, c.minTenths);
    EXPECT_EQ(q.MaxTenths, c.maxTenths);
    EXPECT_EQ(q.System, c.system);
    EXPECT_EQ(q.Limit, c.limit);
}

// Inwards means the minimum goes up and the maximum down: 0.00001 mm is 0.1 tenth and gives 1,
// 0.00019 mm is 1.9 tenths and also gives 1. In the last row a double would round the maximum to
// 0.05 and give 500 instead of 499. The sizes 0.5 and 3150 show that both ends of the range are
// accepted, and the fourth row that the order of the keys does not matter.
INSTANTIATE_TEST_SUITE_P(
    Inputs, FitQueryBuilds,
    ::testing::Values(
        BuiltCase{{{"size", "50"}, {"min", "0,009"}, {"max", "0.05"}}, 50, "50", 90, 500, FitSystem::Both, 10},
        BuiltCase{{{"size", "12,5"}, {"min", "-0.060"}, {"max", "-0.030"}, {"system", "hole"}, {"limit", "0"}},
                  12.5, "12.5", -600, -300, FitSystem::HoleBasis, 0},
        // A bound between two tenths is taken inwards; the last value of a key counts.
        BuiltCase{{{"size", "0.5"}, {"min", "0.00001"}, {"max", "0.00019"}, {"limit", "4"}, {"limit", "7"}},
                  0.5, "0.5", 1, 1, FitSystem::Both, 7},
        BuiltCase{{{"limit", "1"}, {"system", "shaft"}, {"max", "1e-1"}, {"min", "0"}, {"size", "3150"}},
                  3150, "3150", 0, 1000, FitSystem::ShaftBasis, 1},
        // The bounds' digits decide, beyond a double's: taken inwards.
        BuiltCase{{{"size", "50"}, {"min", "0,0090000000000000001"}, {"max", "0.04999999999999999999"}},
                  50, "50", 91, 499, FitSystem::Both, 10}));

struct RefusedCase {
    InputValues inputs;
    std::string key;
    FitQueryProblem problem;
    std::string message;
};

// A separate fixture, since TestWithParam fixes one parameter type for its suite.
class FitQueryRefuses : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(FitQueryRefuses, TheFirstInputAtFault) {
    const RefusedCase& c = GetParam();
    const auto built = BuildFitQuery(c.inputs);
    // Fatal, so that the get below is not reached with a query, where it would throw.
    ASSERT_TRUE(std::holds_alternative<FitQueryError>(built));
    const FitQueryError& e = std::get<FitQueryError>(built);
    EXPECT_EQ(e.Error.Key, c.key);
    EXPECT_EQ(e.Problem, c.problem);
    EXPECT_EQ(e.Error.Message, c.message);
}

using P = FitQueryProblem;
// Rows with two faults fix the order of the checks: with size "abc" and min "x", the size is
// reported. Messages quote the text as typed, comma included. System names are case-sensitive, and
// a limit must be written as a whole number, so "3.0" is refused.
INSTANTIATE_TEST_SUITE_P(
    Inputs, FitQueryRefuses,
    ::testing::Values(
        RefusedCase{{{"min", "0"}, {"max", "1"}}, "size", P::Missing, "the search needs its SIZE"},
        RefusedCase{{{"size", "50"}, {"min", "0"}}, "max", P::Missing, "the search needs its MAX"},
        RefusedCase{{{"size", "abc"}, {"min", "x"}, {"max", "1"}}, "size", P::NotANumber, "'abc' is not a number"},
        // The size's range is checked before the window.
        RefusedCase{{{"size", "0,4"}, {"min", "x"}, {"max", "1"}}, "size", P::SizeOutside,
                    "the size '0,4' lies outside 0.5 to 3150 mm"},
        RefusedCase{{{"size", "3150.0001"}, {"min", "0"}, {"max", "1"}}, "size", P::SizeOutside,
                    "the size '3150.0001' lies outside 0.5 to 3150 mm"},
        RefusedCase{{{"size", "50"}, {"min", "0,0,1"}, {"max", "1"}}, "min", P::NotANumber, "'0,0,1' is not a number"},
        RefusedCase{{{"size", "50"}, {"min", "0"}, {"max", "1e999"}}, "max", P::NotANumber, "'1e999' is not a number"},
        RefusedCase{{{"size", "50"}, {"min", "0.05"}, {"max", "0.01"}}, "min", P::Reversed,
                    "the smallest clearance '0.05' is greater than the largest '0.01'"},
        RefusedCase{{{"size", "50"}, {"min", "0"}, {"max", "1"}, {"system", "Hole"}}, "system", P::UnknownSystem,
                    "'Hole' is not a system: hole, shaft or both"},
        RefusedCase{{{"size", "50"}, {"min", "0"}, {"max", "1"}, {"limit", "-1"}}, "limit", P::BadLimit,
                    "'-1' is not a limit: a whole number, 0 for every fit"},
        RefusedCase{{{"size", "50"}, {"min", "0"}, {"max", "1"}, {"limit", "3.0"}}, "limit", P::BadLimit,
                    "'3.0' is not a limit: a whole number, 0 for every fit"},
        RefusedCase{{{"size", "50"}, {"min", "0"}, {"max", "1"}, {"grade", "7"}}, "grade", P::UnknownInput,
                    "the search takes no 'grade'"}));

}  // namespace

namespace {

TEST(FitQuerySwitches, AllGradesIsTrueOrFalseAndOffByDefault) {
    // A valid window, so that only the switch added to it can cause a refusal.
    const InputValues window{{"size", "40"}, {"min", "0.02"}, {"max", "0.05"}};
    const auto plain = BuildFitQuery(window);
    ASSERT_TRUE(std::holds_alternative<FitQuery>(plain));
    EXPECT_FALSE(std::get<FitQuery>(plain).AllGrades);
    for (const auto& [text, on] : {std::pair{"true", true}, std::pair{"false", false}}) {
        // A fresh copy for each pass keeps a single all_grades in the request.
        InputValues inputs = window;
        inputs.push_back({"all_grades", text});
        const auto built = BuildFitQuery(inputs);
        ASSERT_TRUE(std::holds_alternative<FitQuery>(built)) << text;
        EXPECT_EQ(std::get<FitQuery>(built).AllGrades, on) << text;
    }
    InputValues bad = window;
    bad.push_back({"all_grades", "yes"});
    const auto refused = BuildFitQuery(bad);
    ASSERT_TRUE(std::holds_alternative<FitQueryError>(refused));
    EXPECT_EQ(std::get<FitQueryError>(refused).Problem, FitQueryProblem::BadSwitch);
    EXPECT_EQ(std::get<FitQueryError>(refused).Error.Key, "all_grades");
}

}  // namespace
