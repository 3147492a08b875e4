// pasmir-calc's command line: the ways to write a size and its classes, the
// request each one makes, and what counts as a usage error.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "cli/arguments.h"

namespace {

// What a ComputeRequest should hold after parsing. The size stays text because parsing passes it
// on unread. A single class fills list1 and list2 with letter and grade, a fit adds the shaft in
// list3 and list4, and a general tolerance class fills list1 alone.
struct Expected {
    int mode;
    std::string size;
    bool firstOption;
    std::string list1, list2, list3, list4;
};

// Shared by the accepted and the refused command lines; the refused ones use the arguments alone
// and leave the other fields at their defaults.
struct ArgumentsCase {
    std::vector<std::string> arguments;
    bool json;
    Expected request;
};

// GoogleTest prints a failing parameter through this operator. The brackets show where one
// argument ends: "50 H7" as one word prints [50 H7], as two words [50][H7].
std::ostream& operator<<(std::ostream& out, const ArgumentsCase& c) {
    for (const std::string& a : c.arguments) out << '[' << a << ']';
    return out;
}

class CommandLine : public ::testing::TestWithParam<ArgumentsCase> {};

TEST_P(CommandLine, MakesTheRequestOfTheMatchingMode) {
    const ArgumentsCase& c = GetParam();
    const auto parsed = ParseArguments(c.arguments);
    // The streamed message is evaluated only when the assertion fails. On a successful parse,
    // std::get<UsageError> would throw.
    ASSERT_TRUE(std::holds_alternative<CalcCommand>(parsed)) << std::get<UsageError>(parsed).Message;
    const CalcCommand& command = std::get<CalcCommand>(parsed);
    EXPECT_EQ(command.What, CalcCommand::Action::Compute);
    EXPECT_EQ(command.Json, c.json);
    const ComputeRequest& r = command.Request;
    EXPECT_EQ(r.Mode, c.request.mode);
    EXPECT_EQ(r.SizeText, c.request.size);
    EXPECT_EQ(r.FirstOption, c.request.firstOption);
    // The two options exclude each other, so the expected value needs just one flag. For a single
    // class the first option means a hole and the second a shaft; fits and general tolerances set
    // the first.
    EXPECT_EQ(r.SecondOption, !c.request.firstOption);
    EXPECT_EQ(r.List1, c.request.list1);
    EXPECT_EQ(r.List2, c.request.list2);
    EXPECT_EQ(r.List3, c.request.list3);
    EXPECT_EQ(r.List4, c.request.list4);
}

constexpr int Single = ComputeMode::SingleField;
constexpr int Fit = ComputeMode::ArbitraryFit;
constexpr int General = ComputeMode::GeneralTolerance;
// Five spellings of one fit are compared with this same request, which shows that blanks, separate
// words and --json leave the request itself unchanged.
const Expected H7g6At50{Fit, "50", true, "H", "7", "g", "6"};

// Capital letters make a hole and small letters a shaft, so JS6 and js5 differ in the option as
// well as in the text. In 5E-3H7 the rest after "5" is E-3H7, which is no class, so the split
// moves on to H7 and the size becomes 5E-3.
INSTANTIATE_TEST_SUITE_P(
    Forms, CommandLine,
    ::testing::Values(ArgumentsCase{{"50", "H7/g6"}, false, H7g6At50},
                      ArgumentsCase{{"50H7/g6"}, false, H7g6At50},
                      ArgumentsCase{{"50 H7/g6"}, false, H7g6At50},
                      ArgumentsCase{{"50", "H7", "/", "g6"}, false, H7g6At50},
                      ArgumentsCase{{"50", "--json", "H7/g6"}, true, H7g6At50},
                      ArgumentsCase{{"12,5", "H7"}, false, {Single, "12,5", true, "H", "7", "", ""}},
                      ArgumentsCase{{"12.5", "g6"}, false, {Single, "12.5", false, "g", "6", "", ""}},
                      ArgumentsCase{{"50", "JS6"}, false, {Single, "50", true, "JS", "6", "", ""}},
                      ArgumentsCase{{"50", "js5"}, false, {Single, "50", false, "js", "5", "", ""}},
                      ArgumentsCase{{"50", "ZC11"}, false, {Single, "50", true, "ZC", "11", "", ""}},
                      ArgumentsCase{{"50", "zc18"}, false, {Single, "50", false, "zc", "18", "", ""}},
                      ArgumentsCase{{"50", "CD1/cd1"}, false, {Fit, "50", true, "CD", "1", "cd", "1"}},
                      ArgumentsCase{{"50", "m"}, false, {General, "50", true, "m", "", "", ""}},
                      ArgumentsCase{{"--json", "0,5v"}, true, {General, "0,5", true, "v", "", "", ""}},
                      // The first split after which a class follows: e8 is a shaft, not an exponent.
                      ArgumentsCase{{"50e8"}, false, {Single, "50", false, "e", "8", "", ""}},
                      ArgumentsCase{{"5E-3H7"}, false, {Single, "5E-3", true, "H", "7", "", ""}},
                      // A size with a sign is no option; the size text goes on unread.
                      ArgumentsCase{{"-5", "H7"}, false, {Single, "-5", true, "H", "7", "", ""}},
                      ArgumentsCase{{"--", "-e", "H7"}, false, {Single, "-e", true, "H", "7", "", ""}},
                      ArgumentsCase{{"abc", "H7"}, false, {Single, "abc", true, "H", "7", "", ""}}));

// A suite of its own, so that further groups of refused command lines can be added by
// instantiating it again, as the --find cases below do.
class UsageErrors : public ::testing::TestWithParam<ArgumentsCase> {};

// The wording is left open here; tests further down check the messages whose content matters.
TEST_P(UsageErrors, AreNoRequest) {
    const auto parsed = ParseArguments(GetParam().arguments);
    ASSERT_TRUE(std::holds_alternative<UsageError>(parsed));
    EXPECT_FALSE(std::get<UsageError>(parsed).Message.empty());
}

// The refused grades mark the limits: 0 and 19 lie just outside 1 to 18, and 07 has a leading
// zero. A fit must name the hole first and the shaft second, so H7/G6 and g6/h7 both fail, and a
// general class is one small letter, so M and mm fail.
INSTANTIATE_TEST_SUITE_P(
    NotUnderstood, UsageErrors,
    ::testing::Values(ArgumentsCase{{}, false, {}}, ArgumentsCase{{"50"}, false, {}},
                      ArgumentsCase{{"--jsn", "50", "H7"}, false, {}}, ArgumentsCase{{"-x", "50", "H7"}, false, {}},
                      ArgumentsCase{{"50", "H"}, false, {}}, ArgumentsCase{{"50", "H0"}, false, {}},
                      ArgumentsCase{{"50", "H19"}, false, {}}, ArgumentsCase{{"50", "H07"}, false, {}},
                      ArgumentsCase{{"50", "Js6"}, false, {}}, ArgumentsCase{{"50", "I7"}, false, {}},
                      ArgumentsCase{{"50", "H7/G6"}, false, {}}, ArgumentsCase{{"50", "g6/h7"}, false, {}},
                      ArgumentsCase{{"50", "H7/"}, false, {}}, ArgumentsCase{{"50", "H7/g6/h5"}, false, {}},
                      ArgumentsCase{{"50", "M"}, false, {}}, ArgumentsCase{{"50", "mm"}, false, {}},
                      ArgumentsCase{{"50", "m/g6"}, false, {}}, ArgumentsCase{{"50", "H7", "x"}, false, {}},
                      ArgumentsCase{{"H7", "50"}, false, {}}, ArgumentsCase{{"50", "H+7"}, false, {}},
                      // An unknown option is reported even beside --help.
                      ArgumentsCase{{"--help", "--nonsense"}, false, {}}));

// --find with its operands and options anywhere on the line.
struct FindCase {
    // Limits given in millimetres are expected as whole tenths of a micrometre, a factor of 10000:
    // 0,009 mm becomes 90 and -0.060 mm becomes -600. The size stays in millimetres.
    std::vector<std::string> arguments;
    bool json;
    double size;
    std::int64_t minTenths, maxTenths;
    FitSystem system;
    std::size_t limit;
};

std::ostream& operator<<(std::ostream& out, const FindCase& c) {
    for (const std::string& a : c.arguments) out << '[' << a << ']';
    return out;
}

class FindCommandLine : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindCommandLine, MakesTheSearch) {
    const FindCase& c = GetParam();
    const auto parsed = ParseArguments(c.arguments);
    ASSERT_TRUE(std::holds_alternative<CalcCommand>(parsed)) << std::get<UsageError>(parsed).Message;
    const CalcCommand& command = std::get<CalcCommand>(parsed);
    EXPECT_EQ(command.What, CalcCommand::Action::Find);
    EXPECT_EQ(command.Json, c.json);
    // Exact comparison works for these sizes because whole numbers and 12.5 have exact double
    // values.
    EXPECT_EQ(command.Search.Size, c.size);
    EXPECT_EQ(command.Search.MinTenths, c.minTenths);
    EXPECT_EQ(command.Search.MaxTenths, c.maxTenths);
    EXPECT_EQ(command.Search.System, c.system);
    EXPECT_EQ(command.Search.Limit, c.limit);
}

// Without options the search covers both systems with a limit of 10. In the third case the 0
// straight after --limit is the limit and the next 0 is the minimum, leaving 12,5, 0 and 0.1 as
// the operands. One word holding three numbers is split at its blanks.
INSTANTIATE_TEST_SUITE_P(
    Forms, FindCommandLine,
    ::testing::Values(FindCase{{"--find", "50", "0,009", "0,05"}, false, 50, 90, 500, FitSystem::Both, 10},
                      FindCase{{"--json", "--find", "40", "-0.060", "-0.030", "--system", "hole"}, true, 40, -600,
                               -300, FitSystem::HoleBasis, 10},
                      FindCase{{"12,5", "--limit", "0", "0", "0.1", "--find", "--system=shaft"}, false, 12.5, 0, 1000,
                               FitSystem::ShaftBasis, 0},
                      FindCase{{"--find", "50 0.001 0.002", "--limit=3"}, false, 50, 10, 20, FitSystem::Both, 3},
                      // "--" lets a number begin with a minus sign that looks like an option.
                      FindCase{{"--find", "--", "3150", "-1", "-0.5"}, false, 3150, -10000, -5000, FitSystem::Both,
                               10}));

// The refusals cover a minimum above the maximum, sizes outside the range (3150 passes above,
// 3150.0001 does not), bad or absent option values, a fourth operand, and a search option without
// --find.
INSTANTIATE_TEST_SUITE_P(
    FindNotUnderstood, UsageErrors,
    ::testing::Values(ArgumentsCase{{"--find", "50", "0.02", "0.01"}, false, {}},
                      ArgumentsCase{{"--find", "0.4", "0", "0.01"}, false, {}},
                      ArgumentsCase{{"--find", "3150.0001", "0", "0.01"}, false, {}},
                      ArgumentsCase{{"--find", "50", "0", "0.01", "--system", "basis"}, false, {}},
                      ArgumentsCase{{"--find", "50", "0", "0.01", "--limit", "x"}, false, {}},
                      ArgumentsCase{{"--find", "50", "0", "0.01", "--limit"}, false, {}},
                      ArgumentsCase{{"--find", "50", "0", "0.01", "1"}, false, {}},
                      ArgumentsCase{{"--find", "50", "0,0,1", "0.01"}, false, {}},
                      ArgumentsCase{{"--find", "", "0", "0.01"}, false, {}},
                      ArgumentsCase{{"50", "H7", "--system", "hole"}, false, {}}));

TEST(CommandLineActions, HelpAndVersionWinOverEverythingElse) {
    using Action = CalcCommand::Action;
    // Help wins even over the invalid class X99, but not over an unknown option, which the usage
    // errors above cover.
    for (const auto& [arguments, action] : std::vector<std::pair<std::vector<std::string>, Action>>{
             {{"--help"}, Action::Help},
             {{"-h", "50", "H7"}, Action::Help},
             {{"50", "X99", "--help"}, Action::Help},
             {{"--version"}, Action::Version},
             {{"--json", "--version"}, Action::Version}}) {
        const auto parsed = ParseArguments(arguments);
        ASSERT_TRUE(std::holds_alternative<CalcCommand>(parsed)) << arguments.front();
        EXPECT_EQ(std::get<CalcCommand>(parsed).What, action);
    }
}

}  // namespace

namespace {

std::string UsageMessageOf(const std::vector<std::string>& arguments) {
    const auto parsed = ParseArguments(arguments);
    // The placeholder contains neither "size" nor a quoted word, so the searches below fail, as
    // they should, when a command line is accepted by mistake.
    if (!std::holds_alternative<UsageError>(parsed)) return "(no usage error)";
    return std::get<UsageError>(parsed).Message;
}

// A class without a size is a command line not understood, not a size of 0.
TEST(CommandLineSize, MissingSizeIsAUsageError) {
    // An empty or blank first argument counts as a missing size too, although an argument stands
    // in its place.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"H7"}, {"H7/g6"}, {"m"}, {"--json", "js6"}, {"", "H7"}, {" ", "H7"}}) {
        EXPECT_NE(UsageMessageOf(arguments).find("size"), std::string::npos) << arguments.back();
    }
}

// An argument that holds the size alone goes on as typed, so that the size box's
// rule decides (spaces before the number only); inside one argument that holds
// the size and the classes, any blank separates them.
TEST(CommandLineSize, SizeArgumentKeepsItsBlanksAndOneArgumentSplitsAtAnyBlank) {
    // The pairs differ in where the blank sits: "50\t" beside a separate H7 keeps its tab, whereas
    // "50\tH7" in one argument gives a bare 50. In the last pair the outer blanks go as well.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{"50 ", "H7"}, "50 "},       {{" 50", "H7"}, " 50"},     {{"50\t", "H7"}, "50\t"},
        {{"50\tH7"}, "50"},           {{"50\nH7"}, "50"},         {{"50\r\nH7"}, "50"},
        {{"50\t", "H7", "/", "g6"}, "50\t"}, {{"  50 \t H7 "}, "50"}};
    for (const auto& [arguments, size] : cases) {
        const auto parsed = ParseArguments(arguments);
        ASSERT_TRUE(std::holds_alternative<CalcCommand>(parsed)) << std::get<UsageError>(parsed).Message;
        EXPECT_EQ(std::get<CalcCommand>(parsed).Request.SizeText, size) << arguments.front();
    }
    // Reading the shaft letter shows that a tab also parts a size from a whole fit, not just from
    // a single class.
    const auto fit = ParseArguments({"50\tH7/g6"});
    ASSERT_TRUE(std::holds_alternative<CalcCommand>(fit));
    EXPECT_EQ(std::get<CalcCommand>(fit).Request.List3, "g");
}

// A word before a whole request is reported as itself, not glued to the words after it.
TEST(CommandLineSize, SurplusWordBeforeARequestIsTheOneNamed) {
    for (const char* surplus : {"-", "abc", "12"}) {
        const std::string message = UsageMessageOf({surplus, "50", "H7"});
        // The quotes make the match exact: '12' is not found in a message that names a longer word
        // such as '1250H7'.
        EXPECT_NE(message.find(std::string("'") + surplus + "'"), std::string::npos) << message;
        EXPECT_EQ(message.find("50H7"), std::string::npos) << message;
    }
}

// --batch takes no operands and --list takes a single size, passed on as typed with its comma.
// Asking for both commands at once is a usage error.
TEST(CommandLineBatchAndList, AreCommandsOfTheirOwn) {
    using Action = CalcCommand::Action;
    const auto batch = ParseArguments({"--batch"});
    ASSERT_TRUE(std::holds_alternative<CalcCommand>(batch));
    EXPECT_EQ(std::get<CalcCommand>(batch).What, Action::Batch);
    const auto list = ParseArguments({"--json", "--list", "12,5"});
    ASSERT_TRUE(std::holds_alternative<CalcCommand>(list));
    EXPECT_EQ(std::get<CalcCommand>(list).What, Action::List);
    EXPECT_TRUE(std::get<CalcCommand>(list).Json);
    EXPECT_EQ(std::get<CalcCommand>(list).Request.SizeText, "12,5");
    for (const std::vector<std::string>& wrong : std::vector<std::vector<std::string>>{
             {"--batch", "50", "H7"}, {"--list"}, {"--list", "50", "H7"}, {"--batch", "--list", "50"}}) {
        EXPECT_NE(UsageMessageOf(wrong), "(no usage error)") << wrong.back();
    }
}

}  // namespace

namespace {

// The classes of one word sit in its last bytes; the longest of them still parts there.
TEST(CommandLineSize, LongestClassesInOneWordPartFromALongSize) {
    // The nine characters of ZC18/zc18 are two letters and two digits on both sides of the slash.
    // A search from the end that stopped short of nine would miss the start of the hole class. The
    // leading zeros must survive, since the size is kept as text.
    const std::string size = "0000000000000000000050";
    const auto parsed = ParseArguments({size + "ZC18/zc18"});
    ASSERT_TRUE(std::holds_alternative<CalcCommand>(parsed)) << std::get<UsageError>(parsed).Message;
    const ComputeRequest& r = std::get<CalcCommand>(parsed).Request;
    EXPECT_EQ(r.SizeText, size);
    // Joining the four lists checks both letters and both grades in one comparison.
    EXPECT_EQ(r.List1 + r.List2 + "/" + r.List3 + r.List4, "ZC18/zc18");
}

}  // namespace

namespace {

// An option's value after "=" is the value after a blank: --output=FILE too.
TEST(CommandLineOptions, OutputTakesItsFileAfterEqualsToo) {
    // The second spelling also places the option between size and class, so its value must be
    // taken out before the remaining words are read as a request.
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{"--output=sheet.pdf", "50", "H7"}, {"50", "--output", "sheet.pdf", "H7"}}) {
        const auto parsed = ParseArguments(arguments);
        ASSERT_TRUE(std::holds_alternative<CalcCommand>(parsed)) << std::get<UsageError>(parsed).Message;
        EXPECT_EQ(std::get<CalcCommand>(parsed).OutputPath, "sheet.pdf");
    }
    // Nothing after "=" is refused instead of being passed on as an empty path.
    const auto empty = ParseArguments({"--output=", "50", "H7"});
    ASSERT_TRUE(std::holds_alternative<UsageError>(empty));
    EXPECT_EQ(std::get<UsageError>(empty).Message, "--output needs a file name");
    // The value is the next argument whatever it looks like, "=" and all.
    const auto named = ParseArguments({"--output", "--json", "--output=a=b.svg", "50", "H7"});
    ASSERT_TRUE(std::holds_alternative<CalcCommand>(named));
    // The first --output consumes "--json" as its file name, so JSON stays off. The later --output
    // replaces that name, and its text is split at the first "=" alone, which leaves a=b.svg
    // whole.
    EXPECT_EQ(std::get<CalcCommand>(named).OutputPath, "a=b.svg");
    EXPECT_FALSE(std::get<CalcCommand>(named).Json);
}

}  // namespace
