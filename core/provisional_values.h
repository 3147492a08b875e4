#pragma once
// IT1 to IT5 above 500 mm are given by ISO 286-1 for experimental use only
// (engine/record_value.h): a side of those grades there is marked, in the
// text output with a line of its own and in a side's JSON object with
// "provisional": true.
#include <string_view>

#include "core/panel_texts.h"

// The line the text output writes after the sides when one is provisional.
inline constexpr std::string_view ProvisionalNote = "Uwaga: wartości tymczasowe (IT1–IT5 powyżej 500 mm)";

// Whether the side of this class ("H5", "js3") at the size of Values is
// provisional; a general tolerance's side never is.
bool IsProvisionalSide(std::string_view Designation, const SideValues& Values);
