#pragma once
// pasmir-calc --find SIZE MIN MAX [--system hole|shaft|both] [--limit N]: the
// fits whose clearance lies within MIN..MAX millimetres at SIZE (a negative
// clearance is an interference), searched by the core's fit finder.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/arguments.h"
#include "core/fit_finder.h"
#include "core/request_inputs.h"

// The search of the operands SIZE MIN MAX (a decimal comma or point each) and
// the options' values (Options: "system", "limit"), built by the core's one
// builder of the search (core/fit_query_builder.h), or what is wrong with them:
// not three operands, or the builder's sentence.
std::variant<CalcCommand, UsageError> FindCommandOf(const std::vector<std::string>& Operands,
                                                    const InputValues& Options, bool Json);

// Runs the search over the data files beside the executable and writes its
// answer: text lines with Separator as the decimal separator, or one JSON
// object. Returns the exit status: 0 with a fit, 1 without one (the nearest
// misses are written all the same) or when a data file fails.
int RunFind(const CalcCommand& Command, std::string_view Separator);
