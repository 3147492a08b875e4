#pragma once
// The command line of pasmir-calc:
//   pasmir-calc [--json] SIZE CLASS
//   pasmir-calc [--json] SIZE HOLE/SHAFT
//   pasmir-calc --callout SIZE CLASS|HOLE/SHAFT
//   pasmir-calc --output FILE SIZE CLASS|HOLE/SHAFT
// The size and the classes may also come as one word ("50H7/g6") or as one
// quoted argument ("50 H7/g6"); the classes may be spread over several words
// ("50 H7 / g6"). "--" ends the options, so that a size may begin with "-".
#include <string>
#include <variant>
#include <vector>

#include "core/compute_core.h"

struct CalcCommand {
    enum class Action { Compute, Help, Version };
    Action What = Action::Compute;
    bool Json = false;
    bool Callout = false;     // --callout: the drawing's callout lines
    std::string OutputPath;   // --output FILE: the sheet written to FILE
    ComputeRequest Request;  // for Compute
};

// What is wrong with a command line, in one sentence.
struct UsageError {
    std::string Message;
};

// The arguments after the program's name.
std::variant<CalcCommand, UsageError> ParseArguments(const std::vector<std::string>& Arguments);
