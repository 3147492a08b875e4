// The decimal separator told from a locale's name, and which variable names it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/decimal_separator.h"

namespace {

// A known territory decides before the language does: de_DE gives a comma, de_CH a point. An
// unlisted territory falls back to its language (de_XX, a comma), while an unknown language gives
// a point even with a known territory (xx_DE). Letter case, '-' for '_', the encoding and the @
// modifier change nothing.
TEST(DecimalSeparator, IsTheNamedLocalesWithItsTerritory) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"pl_PL.UTF-8", ","}, {"pl_PL", ","},        {"pl", ","},          {"PL_pl", ","},     {"pl-PL", ","},
        {"de_DE@euro", ","},  {"de_CH.UTF-8", "."},   {"de_LI", "."},       {"de_XX", ","},     {"it_CH", "."},
        {"it_IT", ","},       {"en_US.UTF-8", "."},   {"en_DK.UTF-8", ","}, {"en_ZA", ","},     {"en", "."},
        {"es_ES", ","},       {"es_MX", "."},         {"es_419", "."},      {"es_AR", ","},     {"pt_BR", ","},
        {"sr_RS@latin", ","}, {"ar_EG", "\u066B"},    {"ar_MA", ","},       {"ar_AE", "."},     {"fa_IR", "\u066B"},
        {"ja_JP.UTF-8", "."}, {"C", "."},             {"C.UTF-8", "."},     {"POSIX", "."},     {"", "."},
        {"xx_DE", "."},       {"c", "."}};
    for (const auto& [name, separator] : cases) EXPECT_EQ(DecimalSeparatorOf(name), separator) << name;
}

// Sets the three variables for its lifetime; an empty value is a variable that is not set.
class NumericEnvironment {
public:
    NumericEnvironment(const char* all, const char* numeric, const char* lang) {
        for (const char* name : Names) {
            const char* value = std::getenv(name);
            // Copied into a string, since the pointer from getenv may not outlive the setenv and
            // unsetenv calls below.
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
        Set("LC_ALL", all);
        Set("LC_NUMERIC", numeric);
        Set("LANG", lang);
    }
    ~NumericEnvironment() {
        // Relies on saved_ being filled in the order of Names; nullptr makes Set remove a variable
        // that was not set before.
        for (std::size_t i = 0; i < 3; ++i) Set(Names[i], saved_[i] ? saved_[i]->c_str() : nullptr);
    }

private:
    static constexpr const char* Names[] = {"LC_ALL", "LC_NUMERIC", "LANG"};
    static void Set(const char* name, const char* value) {
        if (value != nullptr && *value != '\0') {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    std::vector<std::optional<std::string>> saved_;
};

// Each row empties one more variable, so the next in rank has to supply the name; with none set it
// is "C".
TEST(DecimalSeparator, LocaleForNumbersIsNamedByLcAllThenLcNumericThenLang) {
    const struct {
        const char *all, *numeric, *lang, *name;
    } cases[] = {{"de_CH", "pl_PL", "fr_FR", "de_CH"},
                 {"", "pl_PL", "en_US", "pl_PL"},
                 {"", "", "fr_FR.UTF-8", "fr_FR.UTF-8"},
                 {"", "", "", "C"}};
    for (const auto& c : cases) {
        // Needs a name: an unnamed temporary would restore the variables before the check below
        // runs.
        NumericEnvironment environment(c.all, c.numeric, c.lang);
        EXPECT_EQ(NumericLocaleName(), c.name);
    }
}

}  // namespace
