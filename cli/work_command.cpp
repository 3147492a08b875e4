/*
 * Checks and collects the options for a fit at work, and prints the materials table or the answer
 * of a search at work. TakeAtWork comes first: it picks the work inputs out of the command,
 * refuses those that do not suit the action, and stores the built request in the command.
 * RunFindAtWork reads that request without testing for it, so it must follow a successful
 * TakeAtWork that had work inputs to build from.
 */
#include "cli/work_command.h"

#include <cstdio>

#include "cli/data_frame.h"
#include "cli/output.h"
#include "core/fit_finder_output.h"
#include "core/press_fit_filter.h"
#include "core/work_json.h"
#include "core/work_text.h"

InputValues WorkInputsAmong(const InputValues& Inputs) {
    InputValues chosen;
    for (const InputValue& value : Inputs) {
        if (IsWorkInputKey(value.Key)) chosen.push_back(value);
    }
    return chosen;
}

InputValues OtherInputsAmong(const InputValues& Inputs) {
    InputValues chosen;
    for (const InputValue& value : Inputs) {
        if (!IsWorkInputKey(value.Key)) chosen.push_back(value);
    }
    return chosen;
}

std::optional<UsageError> TakeAtWork(CalcCommand& Command) {
    const InputValues inputs = WorkInputsAmong(Command.Inputs);
    const bool press = Command.What == CalcAction::Press;
    if (Command.What == CalcAction::Help || Command.What == CalcAction::Version) return std::nullopt;
    // These actions have no fit to judge, so a single work input is enough for an error, which
    // names the first one given.
    if (Command.What == CalcAction::Batch || Command.What == CalcAction::List || Command.What == CalcAction::Materials) {
        if (inputs.empty()) return std::nullopt;
        return UsageError{OptionOfKey(inputs.front().Key) + " goes with a fit HOLE/SHAFT, --press or --find"};
    }
    if (inputs.empty() && !press) return std::nullopt;
    double nominal = 0.0;
    if (Command.What == CalcAction::Find) {
        nominal = Command.Search.Size;
    } else {
        if (Command.Request.Mode != ComputeMode::ArbitraryFit) {
            return UsageError{press ? std::string("--press needs a fit HOLE/SHAFT")
                                    : OptionOfKey(inputs.front().Key) + " goes with a fit HOLE/SHAFT"};
        }
        // A size that is no number is the compute command's to report.
        nominal = InputNumber(Command.Request.SizeText).value_or(0.0);
        // Loads go with a search, so a given fit refuses them, with or without --press.
        for (const InputValue& value : inputs) {
            if (value.Key == "torque" || value.Key == "force") {
                return UsageError{OptionOfKey(value.Key) + " goes with --find"};
            }
        }
    }
    // With --press and no inputs the builder still runs, so whatever it finds lacking comes back
    // as its own message.
    WorkSearchBuild built = BuildWorkSearch(inputs, nominal, press);
    if (!built.Request) return UsageError{built.Error.Message};
    Command.AtWork = std::move(built.Request);
    return std::nullopt;
}

int RunMaterials(bool Json, std::string_view Separator) {
    Write(stdout, Json ? MaterialsJson() : MaterialsText(Separator));
    return FinishOutput(exit_status::Computed);
}

int RunFindAtWork(const CalcCommand& Command, std::string_view Separator) {
    const FitQuery& query = Command.Search;
    const FitAnswer answer = FindFitsAtWork(query, *Command.AtWork);
    Write(stdout, Command.Json ? FitAnswerJson(query, answer) : FitAnswerText(answer, Separator));
    if (answer.Fits.empty()) {
        Write(stderr, "No fit has its clearance within the window at work; the nearest misses are listed.\n");
    }
    // An empty answer is still printed, with the notice on stderr; the status is what tells a
    // script that nothing fitted.
    return answer.Fits.empty() ? exit_status::NotComputed : exit_status::Computed;
}
