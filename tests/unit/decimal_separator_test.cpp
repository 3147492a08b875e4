// The decimal separator: the named locale's own LC_NUMERIC data where it is
// installed, else told from the name; only a comma or a point; and which
// variable names the locale.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/decimal_separator.h"
#include "support/fixture_files.h"

namespace {

TEST(DecimalSeparator, IsTheNamedLocalesWithItsTerritory) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"pl_PL.UTF-8", ","}, {"pl_PL", ","},        {"pl", ","},          {"PL_pl", ","},     {"pl-PL", ","},
        {"de_DE@euro", ","},  {"de_CH.UTF-8", "."},   {"de_LI", "."},       {"de_XX", ","},     {"it_CH", "."},
        {"it_IT", ","},       {"en_US.UTF-8", "."},   {"en_DK.UTF-8", ","}, {"en_ZA", ","},     {"en", "."},
        {"es_ES", ","},       {"es_MX", "."},         {"es_419", "."},      {"es_AR", ","},     {"pt_BR", ","},
        // The Arabic decimal separator is none the size box reads: a point,
        // as with the Latin digits the program writes.
        {"sr_RS@latin", ","}, {"ar_EG", "."},         {"ar_MA", ","},       {"ar_AE", "."},     {"fa_IR", "."},
        {"ar_SA", "."},       {"ur_IN", "."},
        {"ja_JP.UTF-8", "."}, {"C", "."},             {"C.UTF-8", "."},     {"POSIX", "."},     {"", "."},
        {"xx_DE", "."},       {"c", "."}};
    for (const auto& [name, separator] : cases) EXPECT_EQ(DecimalSeparatorOfName(name), separator) << name;
}

// Locales compiled here with localedef (package "locales"), found through
// LOCPATH as installed ones are (under the normalised code set, "pl_PL.utf8",
// as glibc installs them); none when localedef cannot make them.
class CompiledLocales {
public:
    explicit CompiledLocales(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            const std::string command = "localedef -i " + name + " -f UTF-8 '" + dir_.File(name + ".utf8") +
                                        "' >/dev/null 2>&1";
            if (std::system(command.c_str()) != 0) return;
        }
        if (const char* locpath = std::getenv("LOCPATH")) saved_ = locpath;
        ::setenv("LOCPATH", dir_.Path().c_str(), 1);
        available_ = true;
    }
    ~CompiledLocales() {
        if (!available_) return;
        if (saved_) {
            ::setenv("LOCPATH", saved_->c_str(), 1);
        } else {
            ::unsetenv("LOCPATH");
        }
    }
    bool Available() const { return available_; }

private:
    TempDir dir_;
    std::optional<std::string> saved_;
    bool available_ = false;
};

TEST(DecimalSeparator, IsTheInstalledLocalesOwnWhereItsNameSaysOtherwise) {
    // glibc's LC_NUMERIC against what the names alone give: szl_PL, csb_PL and
    // es_PE write a comma (the names a point), en_ZA and fr_CH a point (the
    // names a comma), ar_SA a point.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"szl_PL", ","}, {"csb_PL", ","}, {"es_PE", ","}, {"en_ZA", "."}, {"fr_CH", "."}, {"ar_SA", "."}};
    std::vector<std::string> names;
    for (const auto& entry : cases) names.push_back(entry.first);
    for (const auto& [name, separator] : cases) {
        if (name != "ar_SA") {
            ASSERT_NE(DecimalSeparatorOfName(name), separator) << name;
        }
    }
    const CompiledLocales installed(names);
    if (!installed.Available()) GTEST_SKIP() << "localedef cannot compile the locales";
    const std::string processLocale = std::setlocale(LC_ALL, nullptr);
    const std::string processPoint = std::localeconv()->decimal_point;
    for (const auto& [name, separator] : cases) {
        EXPECT_EQ(DecimalSeparatorOf(name + ".UTF-8"), separator) << name;
        // As the window's toolkit names it, without the code set.
        EXPECT_EQ(DecimalSeparatorOf(name), separator) << name;
        EXPECT_EQ(DecimalSeparatorOf(name + ".utf8"), separator) << name;
    }
    // The process's own locale is left as it was.
    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), processLocale);
    EXPECT_EQ(std::localeconv()->decimal_point, processPoint);
}

TEST(DecimalSeparator, ALocaleNotInstalledIsToldFromItsName) {
    // Nothing installed under these names here (LOCPATH an empty directory).
    TempDir empty;
    const char* saved = std::getenv("LOCPATH");
    const std::optional<std::string> previous = saved ? std::optional<std::string>(saved) : std::nullopt;
    ::setenv("LOCPATH", empty.Path().c_str(), 1);
    for (const char* name : {"szl_PL.UTF-8", "es_PE", "en_ZA", "qq_ZZ", "pl_PL@nonesuch"}) {
        EXPECT_EQ(DecimalSeparatorOf(name), DecimalSeparatorOfName(name)) << name;
    }
    for (const char* name : {"C", "POSIX", "", "C.UTF-8"}) EXPECT_EQ(DecimalSeparatorOf(name), ".") << name;
    if (previous) {
        ::setenv("LOCPATH", previous->c_str(), 1);
    } else {
        ::unsetenv("LOCPATH");
    }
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
