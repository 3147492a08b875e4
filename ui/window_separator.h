#pragma once
// The window's decimal separator: the shared rule applied to the name of the
// toolkit's locale (the one the environment names, or the one a test set as
// the default), so that the window and pasmir-calc agree for every name.
#include <QLocale>
#include <string>

#include "core/decimal_separator.h"

// Looked up each time: the regional settings may change while the program runs.
inline std::string WindowDecimalSeparator() {
    return std::string(DecimalSeparatorOf(QLocale().name().toStdString()));
}
