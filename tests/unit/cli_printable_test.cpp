// What pasmir-calc shows of an argument on a terminal.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "cli/printable.h"

namespace {

TEST(Printable, EscapesControlsAndBrokenUtf8AndKeepsText) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"H7/g6", "H7/g6"},
        {"Wałek ±0,5 µm", "Wałek ±0,5 µm"},
        {"\x1b]0;X\a", "\\x1b]0;X\\x07"},
        {"a\tb\nc\rd", "a\\x09b\\x0ac\\x0dd"},
        {"\x7f", "\\x7f"},
        {"\xc2\x9b" "2J", "\\xc2\\x9b2J"},   // the C1 control CSI, well-formed
        {"\x9b" "2J", "\\x9b2J"},            // a lone continuation byte
        {"\xc3", "\\xc3"},                    // a sequence cut short
        {"\xc0\xaf", "\\xc0\\xaf"},           // an overlong "/"
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},  // a surrogate
        {std::string("a\0b", 3), "a\\x00b"},
        {"", ""}};
    for (const auto& [text, shown] : cases) EXPECT_EQ(Printable(text), shown) << shown;
}

}  // namespace
