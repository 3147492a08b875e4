#pragma once
// The window's decimal separator: the shared rule applied to the locale the
// environment names for numbers, as pasmir-calc applies it, so that the two
// agree for every locale the C library has (the toolkit knows fewer: csb_PL is
// "C" to it), or, where the program or a test set the toolkit's default locale
// to another, to that one's name.
#include <QLocale>
#include <string>

#include "core/decimal_separator.h"

// Looked up each time: the regional settings may change while the program runs.
inline std::string WindowDecimalSeparator() {
    const QLocale shown;
    if (shown == QLocale::system()) return std::string(DecimalSeparatorOf(NumericLocaleName()));
    return std::string(DecimalSeparatorOf(shown.name().toStdString()));
}
