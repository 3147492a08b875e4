// pasmir-calc: the figures of the window's compute command on standard output,
// from the same data files (beside the executable) and the same core.
#include <cstdio>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/arguments.h"
#include "cli/batch_command.h"
#include "cli/data_frame.h"
#include "cli/find_command.h"
#include "cli/list_command.h"
#include "cli/output.h"
#include "cli/output_command.h"
#include "cli/printable.h"
#include "cli/request_outcome.h"
#include "core/callout.h"
#include "core/computed_result.h"
#include "core/decimal_separator.h"
#include "core/error_json.h"
#include "core/message_texts.h"
#include "engine/executable_dir.h"

namespace {

// Plain text with no link to the parser: an option or a default changed there has to be changed
// here by hand.
constexpr std::string_view HelpText =
    "Usage: pasmir-calc [--json] SIZE CLASS\n"
    "       pasmir-calc [--json] SIZE HOLE/SHAFT\n"
    "       pasmir-calc [--json] --list SIZE\n"
    "       pasmir-calc --batch < REQUESTS\n"
    "       pasmir-calc --callout SIZE CLASS|HOLE/SHAFT\n"
    "       pasmir-calc --output FILE [--json|--callout] SIZE CLASS|HOLE/SHAFT\n"
    "       pasmir-calc [--json] --find SIZE MIN MAX [--system hole|shaft|both] [--limit N]\n"
    "ISO 286 limits and fits and ISO 2768-1 general tolerances, as the pasmir window\n"
    "computes them.\n"
    "\n"
    "  SIZE         nominal size in millimetres, with a decimal point or comma\n"
    "  CLASS        a hole class (capitals: H7, JS6, ZC11), a shaft class (lower\n"
    "               case: g6, js5, zc11), or a general-tolerance class: f, m, c, v\n"
    "  HOLE/SHAFT   a fit of a hole class and a shaft class (H7/g6)\n"
    "The size and the classes may also be one word or one quoted argument\n"
    "(50H7/g6, \"50 H7/g6\"). A size that begins with '-' follows '--'.\n"
    "\n"
    "  --json       write one JSON object, numbers in millimetres with a point;\n"
    "               without a result: {\"error\": {\"code\": ..., \"message\": ...}}\n"
    "  --list SIZE  list the hole and shaft classes with a value at SIZE\n"
    "  --find       list the fits whose clearance at SIZE lies within MIN..MAX mm\n"
    "               (negative: interference), recommended fits first, then fits of\n"
    "               preferred, of normal and of other classes, coarser grades first\n"
    "  --system     hole (hole-basis, H), shaft (shaft-basis, h) or both (default)\n"
    "  --limit N    list at most N fits (default 10, 0 for all)\n"
    "  --batch      read requests from standard input, one a line (\"50 H7/g6\" or\n"
    "               {\"size\": 50, \"class\": \"H7/g6\"}), and answer each with one\n"
    "               JSON object a line, with \"line\": N\n"
    "  --callout    write the drawing's callout, one line per side (\u00d850 H7 (+0.025/0))\n"
    "  --output FILE  write the sheet of results (figures and diagram) to FILE,\n"
    "               as SVG, PNG or PDF by its extension; alone, print nothing\n"
    "  -h, --help   show this help and exit\n"
    "  --version    show the version and exit\n"
    "\n"
    "Exit status: 0 with a result (for --batch: for every line); 1 when there is no\n"
    "result (the message is on standard error; --find lists the nearest misses);\n"
    "2 for a command line that is not understood.\n";

// The regional settings' decimal separator, by the rule the window uses.
std::string LocaleSeparator() { return std::string(DecimalSeparatorOf(NumericLocaleName())); }

// Computes one request, writes at most one form of it to standard output, then the messages to
// standard error, and the sheet file after those. What the result shows is printed even when a
// part of it is missing, so output on standard output does not mean success: the exit status
// tells.
int Run(const CalcCommand& command) {
    const RequestOutcome outcome = ComputeOutcome(command.Request);
    const ComputedResult& result = outcome.Result;
    // With --output alone the file is the answer; --json or --callout print too.
    const bool onlyTheFile = !command.OutputPath.empty() && !command.Json && !command.Callout;
    // Json is tested first, so it wins should both flags be set.
    if (command.Json) {
        Write(stdout, OutcomeJson(outcome));
    } else if (command.Callout) {
        Write(stdout, CalloutText(result, command.Request.Mode, LocaleSeparator()));
    } else if (!onlyTheFile) {
        Write(stdout, ResultText(result, LocaleSeparator()));
    }
    // One line for each message, in the order recorded. The JSON object's "error" member holds a
    // single message, so a second one is told here.
    for (const std::uint8_t kind : result.Errors) {
        Write(stderr, ErrorMessageText(kind));
        Write(stderr, "\n");
    }
    // A copy, because the sheet's failure may take its place below.
    std::string failure = outcome.Failure;
    // The sheet is tried only when the computation ran to its end, so a result cut short by a
    // failure never reaches the file and at most one failure is reported. Entries in Errors do not
    // stop it: a fit with one side missing is still handed on to be drawn.
    if (!command.OutputPath.empty() && failure.empty()) failure = WriteOutputSheet(command, result, LocaleSeparator());
    if (!failure.empty()) Write(stderr, failure + "\n");
    // Both kinds of trouble count. A fit with one message in Errors and a sheet written without
    // failure returns NotComputed, although the file exists.
    return result.Errors.empty() && failure.empty() ? exit_status::Computed : exit_status::NotComputed;
}

}  // namespace

// Parses the arguments, answers a usage error, help or version at once, and runs the other
// commands inside RunWithDataFiles, so that the first three work without the data files.
int main(int argc, char** argv) {
    // Comes before the data files are needed, as they lie beside the executable. A caller may
    // start a program with argc 0, and then there is no name to pass on.
    RememberArgv0(argc > 0 ? argv[0] : nullptr);
    // Skips the program's name. With argc 0 both ends are argv and the list is empty; a fixed argv
    // + 1 would start past the end.
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const auto parsed = ParseArguments(arguments);
    if (const auto* usage = std::get_if<UsageError>(&parsed)) {
        // Nothing was parsed, so there is no Json flag to read; the raw arguments are searched for
        // the option instead.
        if (AsksForJson(arguments)) Write(stdout, ErrorJson(ErrorCode::Usage, usage->Message));
        // The message can quote what the user typed, so it is escaped for the terminal. The JSON
        // above is given the message unescaped.
        Write(stderr, "pasmir-calc: " + Printable(usage->Message) + "\nTry 'pasmir-calc --help'.\n");
        return exit_status::BadUsage;
    }
    const CalcCommand& command = std::get<CalcCommand>(parsed);
    if (command.What == CalcCommand::Action::Help || command.What == CalcCommand::Action::Version) {
        // PASMIR_VERSION has to be a string literal: the compiler joins it to the texts on both
        // sides.
        Write(stdout, command.What == CalcCommand::Action::Help ? HelpText : "pasmir-calc " PASMIR_VERSION "\n");
        // This return bypasses the data-file frame below, so the status goes through FinishOutput
        // here.
        return FinishOutput(exit_status::Computed);
    }
    // One request makes one or two lookups; the other commands make many.
    const bool oneRequest = command.What == CalcCommand::Action::Compute;
    // Chooses how the data files are read: looked-up blocks for a single computation, the whole
    // file for a batch, a listing or a search.
    return RunWithDataFiles([&] {
        switch (command.What) {
            case CalcCommand::Action::Batch: return RunBatch();
            case CalcCommand::Action::List: return RunList(command.Request.SizeText, command.Json, LocaleSeparator());
            case CalcCommand::Action::Find: return RunFind(command, LocaleSeparator());
            // Only Compute arrives here, since Help and Version have returned above.
            default: return Run(command);
        }
    }, command.Json, oneRequest ? DataReading::LookedUpBlocks : DataReading::WholeFile);
}
