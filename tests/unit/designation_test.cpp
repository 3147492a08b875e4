// Splitting field designations into letter and grade text, and reading grades.
#include "core/designation.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/str_to_int.h"

namespace {

struct SplitCase {
    std::string text;
    std::string prefix;
    std::string letter;
    std::string grade;
};

class SplitDesignationTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitDesignationTest, GivesLetterAndGradeText) {
    const SplitCase& c = GetParam();
    const FieldDesignation split = SplitDesignation(c.text, c.prefix);
    EXPECT_EQ(split.Letter, c.letter);
    EXPECT_EQ(split.GradeText, c.grade);
}

INSTANTIATE_TEST_SUITE_P(
    Designations, SplitDesignationTest,
    ::testing::Values(
        // Ordinary fields of both lists.
        SplitCase{"H7", "JS", "H", "7"}, SplitCase{"g6", "js", "g", "6"},
        SplitCase{"h11", "js", "h", "11"}, SplitCase{"D10", "JS", "D", "10"},
        // The two-letter prefix of the side.
        SplitCase{"js6", "js", "js", "6"}, SplitCase{"JS8", "JS", "JS", "8"},
        SplitCase{"JS11", "JS", "JS", "11"},
        // The prefix of the other side is not recognised: case matters.
        SplitCase{"JS8", "js", "J", "S8"}, SplitCase{"js6", "JS", "j", "s6"},
        // Only three grade characters are read, as many as exist.
        SplitCase{"H12345", "JS", "H", "123"}, SplitCase{"js12345", "js", "js", "123"},
        // Short and empty texts give short and empty parts.
        SplitCase{"", "js", "", ""}, SplitCase{"H", "JS", "H", ""},
        SplitCase{"j", "js", "j", ""}, SplitCase{"js", "js", "js", ""},
        // Non-ASCII text is cut between characters, never inside one.
        SplitCase{"\xC3\xB3" "7", "JS", "\xC3\xB3", "7"},
        SplitCase{"H\xC3\xB3\xC3\xB3\xC3\xB3\xC3\xB3", "JS", "H", "\xC3\xB3\xC3\xB3\xC3\xB3"},
        SplitCase{"\xE2\x82\xAC" "12", "js", "\xE2\x82\xAC", "12"},
        // Broken UTF-8 counts byte by byte and does not read past the end.
        SplitCase{"\xC3", "JS", "\xC3", ""}, SplitCase{"\xE2\x82", "JS", "\xE2", "\x82"}));

TEST(BasicFieldGradeText, IsCharactersTwoToFour) {
    EXPECT_EQ(BasicFieldGradeText("H7"), "7");
    EXPECT_EQ(BasicFieldGradeText("h11"), "11");
    EXPECT_EQ(BasicFieldGradeText("H1234"), "123");
    EXPECT_EQ(BasicFieldGradeText("H"), "");
    EXPECT_EQ(BasicFieldGradeText(""), "");
}

TEST(GradeFromText, ReadsWholeNumbersReducedToTheirLowByte) {
    const struct {
        const char* text;
        unsigned expected;
    } cases[] = {{"1", 1}, {"7", 7}, {"18", 18}, {"+5", 5}, {"255", 255},
                 {"256", 0}, {"300", 44}, {"-1", 255}, {"-256", 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(GradeFromText(c.text), c.expected) << c.text;
    }
}

TEST(GradeFromText, RefusesEverythingThatIsNotAWholeNumber) {
    for (const char* text : {"", "S8", "7 ", " 7", "1.5", "1,5", "abc", "-", "0x10"}) {
        EXPECT_THROW(GradeFromText(text), ConvertError) << '"' << text << '"';
    }
}

TEST(GradeFromText, ConversionErrorNamesTheText) {
    // The grade of "H" alone is empty; the conversion error names the empty text.
    try {
        GradeFromText(SplitDesignation("H", "JS").GradeText);
        FAIL() << "no conversion error";
    } catch (const ConvertError& error) {
        EXPECT_STREQ(error.what(), "'' is not a valid integer value");
    }
}

}  // namespace
