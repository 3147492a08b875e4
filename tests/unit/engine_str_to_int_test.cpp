// Strict whole-number conversion of list texts.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/str_to_int.h"

namespace {

// Takes the full 32-bit range, either sign and leading zeros. The last text has 23 characters and
// still gives 12, so the limit is on the value, not the length.
TEST(StrToInt, AcceptsSignedDecimalNumbersWithin32Bits) {
    const struct {
        std::string text;
        std::int32_t value;
    } cases[] = {{"0", 0},   {"7", 7},     {"18", 18},   {"+5", 5},   {"-5", -5},    {"007", 7},
                 {"-0", 0},  {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
                 {"00000000000000000000012", 12}};
    for (const auto& c : cases) EXPECT_EQ(StrToInt(c.text), c.value) << '"' << c.text << '"';
}

TEST(StrToInt, RejectsEverythingElseWithTheTextInTheMessage) {
    const std::string cases[] = {"",    "+",   "-",    " 7",       "7 ",          "7a",  "a7",  "1.0",
                                 "1,0", "1e3", "0x10", "+-1",      "--1",         "\t7", "７",  "2147483648",
                                 "-2147483649",    "99999999999999999999999999"};
    for (const auto& text : cases) {
        try {
            (void)StrToInt(text);
            // Reached only when StrToInt returned; the failure is not fatal, so the remaining
            // texts still run.
            ADD_FAILURE() << "accepted \"" << text << '"';
        } catch (const ConvertError& error) {
            EXPECT_EQ(error.what(), "'" + text + "' is not a valid integer value");
        }
    }
    // The explicit length keeps the NUL as a second character; built from the plain literal, the
    // string would be "7" and convert.
    EXPECT_THROW(StrToInt(std::string("7\0", 2)), ConvertError);
}

}  // namespace
