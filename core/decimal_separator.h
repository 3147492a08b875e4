#pragma once
// The decimal separator of the user's regional settings, one rule for the
// window and pasmir-calc: the separator of the locale the environment names
// for numbers, taken from its name alone. A locale named but not generated
// still gives its own separator (LANG=pl_PL.UTF-8 gives a comma everywhere),
// and the window shows what it always showed for a generated one.
#include <string>
#include <string_view>

// The separator of a locale named as the environment or the window names it:
// "pl_PL.UTF-8", "de_CH", "sr_RS@latin", "pt", "C". Case does not matter, and
// the code set and modifier are not read. A language's own territories may
// differ from it ("de" a comma, "de_CH" a point); a language this program does
// not know, "C", "POSIX" and an empty name give a point.
std::string_view DecimalSeparatorOf(std::string_view LocaleName);

// The name of the locale for numbers: LC_ALL, else LC_NUMERIC, else LANG (the
// first that is set and not empty), else "C".
std::string NumericLocaleName();
