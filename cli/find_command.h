#pragma once
// pasmir-calc --find SIZE MIN MAX [--system hole|shaft|both] [--limit N]: the
// fits whose clearance lies within MIN..MAX millimetres at SIZE (a negative
// clearance is an interference), searched by the core's fit finder.
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/arguments.h"
#include "core/fit_finder.h"

// The options of the search, as they stand on the command line.
struct FindOptions {
    bool Find = false;
    std::optional<std::string> System;  // the word after --system
    std::optional<std::string> Limit;   // the word after --limit
};

// Takes --find, --system WORD and --limit N (also --system=WORD, --limit=N) out
// of Arguments, up to a "--"; the rest is returned as it stands. A value
// missing, or --system or --limit without --find, is a usage error.
std::variant<std::vector<std::string>, UsageError> TakeFindOptions(const std::vector<std::string>& Arguments,
                                                                   FindOptions& Options);

// The search of the operands SIZE MIN MAX (a decimal comma or point each), or
// what is wrong with them: not three numbers, a size outside 0,5..3150, MIN
// above MAX, a system that is not hole, shaft or both, a limit that is not a
// whole number (0 keeps every fit).
std::variant<CalcCommand, UsageError> FindCommandOf(const std::vector<std::string>& Operands,
                                                    const FindOptions& Options, bool Json);

// Runs the search over the data files beside the executable and writes its
// answer: text lines with Separator as the decimal separator, or one JSON
// object. Returns the exit status: 0 with a fit, 1 without one (the nearest
// misses are written all the same) or when a data file fails.
int RunFind(const CalcCommand& Command, std::string_view Separator);
