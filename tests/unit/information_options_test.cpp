// --help and --version are recognised wherever they stand among the toolkit's
// own arguments, the first one wins, and nothing else is taken for them.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/information_options.h"

namespace {

// Each case lists arguments, AnswerFor turns them into a call of InformationText and sorts the
// returned text into an Answer, and the single test compares that with the expected one.
enum class Answer { None, Help, Version };

struct Case {
    std::vector<const char*> arguments;  // after the program's name
    Answer expected;
};

Answer AnswerFor(std::vector<const char*> arguments) {
    // The vector is a copy, so the case keeps its own list; an empty case still passes a count of
    // 1.
    arguments.insert(arguments.begin(), "pasmir");
    const std::optional<std::string> text = InformationText(static_cast<int>(arguments.size()), arguments.data());
    if (!text) return Answer::None;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    if (text->rfind("Usage: pasmir ", 0) == 0) return Answer::Help;
    // Any other text also counts as Version, but this check then fails the test.
    EXPECT_EQ(*text, "pasmir " PASMIR_VERSION "\n");
    return Answer::Version;
}

TEST(InformationOptions, AnswersTheFirstOfHelpAndVersionOnly) {
    // The near misses share one row, so recognising any one of them fails it.
    const Case cases[] = {
        {{}, Answer::None},
        {{"--help"}, Answer::Help},
        {{"--version"}, Answer::Version},
        {{"-platform", "offscreen", "--version"}, Answer::Version},
        {{"--version", "--help"}, Answer::Version},
        {{"--help", "--version"}, Answer::Help},
        {{"--", "--help"}, Answer::None},
        {{"-help", "-version", "-h", "-v", "--HELP", "--versions", "help", "--help=x"}, Answer::None},
        {{"-style", "fusion"}, Answer::None},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const char* argument : c.arguments) shown += std::string(argument) + ' ';
        EXPECT_EQ(AnswerFor(c.arguments), c.expected) << "arguments: " << shown;
    }
}

}  // namespace
