// The window takes its decimal separator from the rule it shares with
// pasmir-calc, given the name of the toolkit's locale: for every locale the
// toolkit knows, the rule must give the toolkit's own separator, so that the
// window shows what it showed before under any generated locale.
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
        const std::string expected = named.decimalPoint().toStdString();
        EXPECT_EQ(DecimalSeparatorOf(name.toStdString()), expected) << name.toStdString();
        // As the environment names it.
        EXPECT_EQ(DecimalSeparatorOf(name.toStdString() + ".UTF-8"), expected) << name.toStdString();
    }
    // Names the toolkit reads as its C locale.
    for (const char* name : {"C", "C.UTF-8", "POSIX", "", "xx_DE"}) {
        EXPECT_EQ(DecimalSeparatorOf(name), QLocale(QString::fromLatin1(name)).decimalPoint().toStdString()) << name;
    }
}

}  // namespace
