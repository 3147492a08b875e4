#pragma once
// pasmir-calc --output FILE: the sheet of the result (its figures and the
// diagram as the window draws it with the diagram open) written to FILE as
// SVG, PNG or PDF, by the file's extension. The drawing is Qt's, in a module
// loaded only here, so that no other call of pasmir-calc loads Qt.
#include <string>
#include <string_view>

#include "cli/arguments.h"
#include "core/computed_result.h"

// Empty when the file is written (or nothing is to be written: the result
// shows nothing); otherwise the message for standard error. The file is then
// whole or absent, and an older file of that name is left as it was.
std::string WriteOutputSheet(const CalcCommand& Command, const ComputedResult& Result, std::string_view Separator);
