#pragma once
// The fit at work and the press fit on pasmir-calc's command line:
//   pasmir-calc [--json] SIZE HOLE/SHAFT [--hole-material M] [--shaft-material M]
//               [--hole-temp T] [--shaft-temp T] [--temp T] [--assembly-clearance C]
//   pasmir-calc [--json] --press SIZE HOLE/SHAFT --hub-diameter D --length L
//               [--shaft-bore DI] [--friction MU] [--press-friction MU] [--rz-bore R] [--rz-shaft R]
//   pasmir-calc [--json] --find SIZE MIN MAX [the same] [--torque M] [--force F]
//   pasmir-calc [--json] --materials
// The options' values go as texts to the core's one builder (core/press_fit_filter.h).
#include <optional>
#include <string_view>

#include "cli/arguments.h"
#include "core/request_inputs.h"

// The inputs of the fit at work, the press fit and the load among Inputs, and the others.
InputValues WorkInputsAmong(const InputValues& Inputs);
InputValues OtherInputsAmong(const InputValues& Inputs);

// Builds Command.AtWork from its inputs, by its command: a fit request or
// --press needs a fit HOLE/SHAFT (--press also the joint), --find takes them
// for its search, --list and --batch take none. The builder's sentence, or
// where the options do not belong, is the usage error.
std::optional<UsageError> TakeAtWork(CalcCommand& Command);

// --materials: the table as text lines or as one JSON object. Exit status 0.
int RunMaterials(bool Json, std::string_view Separator);

// --find at work: the finder's candidates judged at the temperatures and, with
// a joint, by the load; written as --find writes its answer. Exit status as --find's.
int RunFindAtWork(const CalcCommand& Command, std::string_view Separator);
