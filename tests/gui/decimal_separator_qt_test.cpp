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
