#pragma once
// pasmir-calc --callout: the drawing's callout lines of the result instead of
// its figures, one line per side shown, with the locale's decimal separator.
#include <string>
#include <string_view>

#include "cli/arguments.h"
#include "core/computed_result.h"

std::string CalloutOutput(const CalcCommand& Command, const ComputedResult& Result, std::string_view Separator);
