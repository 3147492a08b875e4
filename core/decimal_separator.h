#pragma once
// The decimal separator of the user's regional settings, one rule for the
// window and pasmir-calc: the separator of the locale the environment names
// for numbers, from that locale's own LC_NUMERIC data where it is installed
// (read through a locale object of its own: the process's locale is never
// changed), and told from its name where it is not, so that LANG=pl_PL.UTF-8
// gives a comma even where that locale is not generated. Only a comma or a
// point is ever given: the size box reads no other, and a locale whose
// separator is another (the Arabic one) writes a point with the Latin digits
// this program writes.
#include <string>
#include <string_view>

// The separator of a locale named as the environment or the window names it:
// "pl_PL.UTF-8", "de_CH", "sr_RS@latin", "pt", "C". Its installed data decide
// when there are any under that name (or, for a name without a code set, under
// the name with ".UTF-8"); DecimalSeparatorOfName otherwise.
std::string_view DecimalSeparatorOf(std::string_view LocaleName);

// The separator told from the name alone. Case does not matter, and the code
// set and modifier are not read. A language's own territories may differ from
// it ("de" a comma, "de_CH" a point); a language this program does not know,
// "C", "POSIX" and an empty name give a point.
std::string_view DecimalSeparatorOfName(std::string_view LocaleName);

// The name of the locale for numbers: LC_ALL, else LC_NUMERIC, else LANG (the
// first that is set and not empty), else "C".
std::string NumericLocaleName();
