#pragma once
// The callout of a result as a drawing writes it beside a dimension: one line
// per side shown, the size as typed (not rounded as the panel rounds it: the
// drawing states the size the user gave), the class and the two limit
// deviations in parentheses, upper first ("Ø50 H7 (+0,025/0)",
// "Ø50 g6 (-0,009/-0,025)"); a general tolerance as the size and its
// symmetric deviation ("50 ±0,3"). A non-zero deviation always carries its
// sign, zero none. The minus is the ASCII hyphen-minus, as on the panel: it
// pastes into every text field and every CAD tolerance field reads it as a
// sign, where U+2212 is missing from many drawing fonts and is not parsed as
// a number. The window's clipboard, pasmir-calc --callout and --json take
// their callouts from here.
#include <string>
#include <string_view>
#include <vector>

#include "core/computed_result.h"

// "Ø" + size + " " + class + " (" + upper + "/" + lower + ")".
std::string SideCallout(const SideValues& Values, std::string_view Class, std::string_view Separator);

// The size as typed, exactly and with Separator: "123,4567", "0,00005",
// "50,0000000000000001" (trailing zeros and a leading "0" of the integer
// part dropped, as for any number).
std::string TypedSizeText(const SideValues& Values, std::string_view Separator);

// "50 ±0,3"; a general tolerance that is not symmetric (no data file holds
// one) is written with both deviations, "50 (+0,3/-0,2)".
std::string GeneralCallout(const SideValues& Values, std::string_view Separator);

// The class of each side of a result's designation: the hole's before the
// "/", the shaft's after it; one class alone names the side shown.
std::string_view HoleClassOf(std::string_view Designation);
std::string_view ShaftClassOf(std::string_view Designation);

// The callouts of what the result shows, in the panel's order (hole, shaft);
// one line for a general tolerance (Mode is the request's ComputeMode).
std::vector<std::string> CalloutLines(const ComputedResult& Result, int Mode, std::string_view Separator);

// The lines, each ended by a newline; empty when the result shows no side.
std::string CalloutText(const ComputedResult& Result, int Mode, std::string_view Separator);
