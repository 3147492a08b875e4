// The window takes its decimal separator from the rule it shares with
// pasmir-calc, given the name of the toolkit's locale. Where that locale is not
// installed the name decides: for every locale the toolkit knows, the name must
// give the toolkit's own separator, a comma or a point (a separator the size
// box does not read, the Arabic one, is a point).
#include <gtest/gtest.h>

#include <QLocale>

#include "core/decimal_separator.h"

namespace {

TEST(DecimalSeparatorOfQtLocales, IsTheToolkitsOwnForEveryLocaleItKnows) {
    const QList<QLocale> locales =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    ASSERT_GT(locales.size(), 100);
    for (const QLocale& known : locales) {
        const QString name = known.name();
        // The locale a name stands for (its language's usual script where it has several).
        const QLocale named(name);
        const std::string toolkit = named.decimalPoint().toStdString();
        const std::string expected = toolkit == "," ? "," : ".";
        EXPECT_EQ(DecimalSeparatorOfName(name.toStdString()), expected) << name.toStdString();
        // As the environment names it.
        EXPECT_EQ(DecimalSeparatorOfName(name.toStdString() + ".UTF-8"), expected) << name.toStdString();
    }
    // Names the toolkit reads as its C locale.
    for (const char* name : {"C", "C.UTF-8", "POSIX", "", "xx_DE"}) {
        EXPECT_EQ(DecimalSeparatorOfName(name), QLocale(QString::fromLatin1(name)).decimalPoint().toStdString()) << name;
    }
}

}  // namespace

#include <cstdlib>
#include <optional>
#include <string>

#include "support/fixture_files.h"
#include "ui/window_separator.h"

namespace {

// The window takes the locale the environment names, as pasmir-calc does, and
// not the toolkit's reading of it: the toolkit knows no csb_PL (it is "C" to
// it), while the C library's csb_PL writes a comma.
TEST(WindowDecimalSeparator, IsTheEnvironmentsLocaleAsForPasmirCalc) {
    TempDir dir;
    const std::string command = "localedef -i csb_PL -f UTF-8 '" + dir.File("csb_PL.utf8") + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) GTEST_SKIP() << "localedef cannot compile csb_PL";
    const auto saved = [](const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    const std::optional<std::string> locpath = saved("LOCPATH"), all = saved("LC_ALL");
    ::setenv("LOCPATH", dir.Path().c_str(), 1);
    ::setenv("LC_ALL", "csb_PL.UTF-8", 1);
    const std::string separator = WindowDecimalSeparator();
    const std::string named = std::string(DecimalSeparatorOf(NumericLocaleName()));
    // A default the program (or a test) set for the toolkit is its own choice.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Switzerland));
    const std::string chosen = WindowDecimalSeparator();
    QLocale::setDefault(before);
    for (const auto& [name, value] : {std::pair{"LOCPATH", locpath}, std::pair{"LC_ALL", all}}) {
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    EXPECT_EQ(separator, ",");
    EXPECT_EQ(separator, named);
    EXPECT_EQ(chosen, ".");
}

}  // namespace
