#pragma once
// The command line of pasmir-calc:
//   pasmir-calc [--json] SIZE CLASS
//   pasmir-calc [--json] SIZE HOLE/SHAFT
//   pasmir-calc --batch              (requests from standard input)
//   pasmir-calc [--json] --list SIZE (the classes with a value at SIZE)
//   pasmir-calc --callout SIZE CLASS|HOLE/SHAFT
//   pasmir-calc --output FILE SIZE CLASS|HOLE/SHAFT
// The size and the classes may also come as one word ("50H7/g6") or as one
// quoted argument ("50 H7/g6"); the classes may be spread over several words
// ("50 H7 / g6"). "--" ends the options, so that a size may begin with "-".
//   pasmir-calc [--json] --find SIZE MIN MAX [--system hole|shaft|both] [--limit N]
// searches the fits whose clearance lies within MIN..MAX (cli/find_command.h).
// The commands and options are declared in cli/command_table.h; an option
// with a value takes it as the next argument or after "=" (--output=FILE).
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/command_table.h"
#include "core/compute_core.h"
#include "core/fit_finder.h"
#include "core/press_fit_filter.h"
#include "core/request_inputs.h"

struct CalcCommand {
    using Action = CalcAction;
    Action What = Action::Compute;
    bool Json = false;
    bool Callout = false;     // --callout: the drawing's callout lines
    std::string OutputPath;   // --output FILE: the sheet written to FILE
    ComputeRequest Request;  // for Compute; for List only its SizeText
    FitQuery Search;         // for Find
    InputValues Inputs;      // the values of the options that are a request's inputs, as given
    std::string StackPath;   // for Stack: the chain's file, "-" for standard input
    std::optional<WorkSearch> AtWork;  // the fit at work's, the press fit's and the load's (cli/work_command.h)
};

// What is wrong with a command line, in one sentence.
struct UsageError {
    std::string Message;
};

// One line of a batch in the words of the command line ("50 H7/g6", "50H7/g6"):
// blanks separate the size from the classes.
std::variant<ComputeRequest, UsageError> RequestOfLine(std::string_view Line);

// True when "--json" is among the options (before any "--"), also on a command
// line that is otherwise not understood: its usage error is then JSON too.
bool AsksForJson(const std::vector<std::string>& Arguments);

// The arguments after the program's name.
std::variant<CalcCommand, UsageError> ParseArguments(const std::vector<std::string>& Arguments);
