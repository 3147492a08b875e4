// pasmir-calc: the figures of the window's compute command on standard output,
// from the same data files (beside the executable) and the same core.
#include <cstdio>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/arguments.h"
#include "cli/batch_command.h"
#include "cli/command_table.h"
#include "cli/data_frame.h"
#include "cli/find_command.h"
#include "cli/list_command.h"
#include "cli/output.h"
#include "cli/output_command.h"
#include "cli/printable.h"
#include "cli/request_outcome.h"
#include "cli/stack_command.h"
#include "cli/work_command.h"
#include "core/callout.h"
#include "core/computed_result.h"
#include "core/decimal_separator.h"
#include "core/error_json.h"
#include "core/message_texts.h"
#include "core/work_text.h"
#include "engine/executable_dir.h"

namespace {

// The regional settings' decimal separator, by the rule the window uses.
std::string LocaleSeparator() { return std::string(DecimalSeparatorOf(NumericLocaleName())); }

int Run(const CalcCommand& command) {
    RequestOutcome outcome = ComputeOutcome(command.Request, command.AtWork);
    const ComputedResult& result = outcome.Result;
    // The file first, so that the JSON can say when it was not written.
    std::string sheetFailure;
    if (!command.OutputPath.empty() && outcome.Failure.empty()) {
        sheetFailure = WriteOutputSheet(command, result, LocaleSeparator());
        constexpr std::string_view prefix = "pasmir-calc: ";
        outcome.OutputFailure = sheetFailure.starts_with(prefix) ? sheetFailure.substr(prefix.size()) : sheetFailure;
    }
    // With --output alone the file is the answer; --json or --callout print too.
    const bool onlyTheFile = !command.OutputPath.empty() && !command.Json && !command.Callout;
    if (command.Json) {
        Write(stdout, OutcomeJson(outcome));
    } else if (command.Callout) {
        Write(stdout, CalloutText(result, command.Request.Mode, LocaleSeparator()));
    } else if (!onlyTheFile) {
        // A plain fit's text stays the clipboard's; the lines at work come with their options.
        const std::string atWork = command.AtWork ? WorkText(outcome.Work, LocaleSeparator()) : std::string();
        Write(stdout, ResultText(result, LocaleSeparator()) + atWork);
    }
    for (const std::uint8_t kind : result.Errors) {
        Write(stderr, ErrorMessageText(kind));
        Write(stderr, "\n");
    }
    const std::string& failure = outcome.Failure.empty() ? sheetFailure : outcome.Failure;
    if (!failure.empty()) Write(stderr, failure + "\n");
    return result.Errors.empty() && failure.empty() ? exit_status::Computed : exit_status::NotComputed;
}

}  // namespace

int main(int argc, char** argv) {
    RememberArgv0(argc > 0 ? argv[0] : nullptr);
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    auto parsed = ParseArguments(arguments);
    // The inputs at work are checked by their builder once the command is known.
    if (auto* known = std::get_if<CalcCommand>(&parsed)) {
        if (auto usage = TakeAtWork(*known)) parsed = *usage;
    }
    if (const auto* usage = std::get_if<UsageError>(&parsed)) {
        if (AsksForJson(arguments)) Write(stdout, ErrorJson(ErrorCode::Usage, usage->Message));
        Write(stderr, "pasmir-calc: " + Printable(usage->Message) + "\nTry 'pasmir-calc --help'.\n");
        return exit_status::BadUsage;
    }
    const CalcCommand& command = std::get<CalcCommand>(parsed);
    if (command.What == CalcCommand::Action::Help || command.What == CalcCommand::Action::Version) {
        Write(stdout, command.What == CalcCommand::Action::Help ? HelpText() : "pasmir-calc " PASMIR_VERSION "\n");
        return FinishOutput(exit_status::Computed);
    }
    if (command.What == CalcCommand::Action::Materials) return RunMaterials(command.Json, LocaleSeparator());
    // One request makes one or two lookups; the other commands make many.
    const bool oneRequest = command.What == CalcCommand::Action::Compute || command.What == CalcCommand::Action::Press;
    return RunWithDataFiles([&] {
        switch (command.What) {
            case CalcCommand::Action::Batch: return RunBatch();
            case CalcCommand::Action::List: return RunList(command.Request.SizeText, command.Json, LocaleSeparator());
            case CalcCommand::Action::Find:
                return command.AtWork ? RunFindAtWork(command, LocaleSeparator()) : RunFind(command, LocaleSeparator());
            case CalcCommand::Action::Stack: return RunStack(command.StackPath, command.Json, LocaleSeparator());
            default: return Run(command);
        }
    }, command.Json, oneRequest ? DataReading::LookedUpBlocks : DataReading::WholeFile);
}
