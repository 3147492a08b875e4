#pragma once
// The command line of pasmir-calc:
//   pasmir-calc [--json] SIZE CLASS
//   pasmir-calc [--json] SIZE HOLE/SHAFT
// The size and the classes may also come as one word ("50H7/g6") or as one
// quoted argument ("50 H7/g6"); the classes may be spread over several words
// ("50 H7 / g6"). "--" ends the options, so that a size may begin with "-".
//   pasmir-calc [--json] --find SIZE MIN MAX [--system hole|shaft|both] [--limit N]
// searches the fits whose clearance lies within MIN..MAX (cli/find_command.h).
#include <string>
#include <variant>
#include <vector>

#include "core/compute_core.h"
#include "core/fit_finder.h"

struct CalcCommand {
    enum class Action { Compute, Help, Version, Find };
    Action What = Action::Compute;
    bool Json = false;
    ComputeRequest Request;  // for Compute
    FitQuery Search;         // for Find
};

// What is wrong with a command line, in one sentence.
struct UsageError {
    std::string Message;
};

// The arguments after the program's name.
std::variant<CalcCommand, UsageError> ParseArguments(const std::vector<std::string>& Arguments);
