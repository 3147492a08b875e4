/*
 * The callout takes its wording from the result and the request's mode.
 */
#include "cli/callout_command.h"

#include "core/callout.h"

std::string CalloutOutput(const CalcCommand& Command, const ComputedResult& Result, std::string_view Separator) {
    return CalloutText(Result, Command.Request.Mode, Separator);
}
