// pasmir-calc: the figures of the window's compute command on standard output,
// from the same data files (beside the executable) and the same core.
#include <clocale>
#include <cstdio>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/arguments.h"
#include "cli/data_frame.h"
#include "core/result_json.h"
#include "engine/executable_dir.h"
#include "core/compute_core.h"
#include "core/computed_result.h"
#include "core/message_texts.h"

namespace {

constexpr std::string_view HelpText =
    "Usage: pasmir-calc [--json] SIZE CLASS\n"
    "       pasmir-calc [--json] SIZE HOLE/SHAFT\n"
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
    "  --json       write one JSON object, numbers in millimetres with a point\n"
    "  -h, --help   show this help and exit\n"
    "  --version    show the version and exit\n"
    "\n"
    "Exit status: 0 with a result; 1 when there is no result (the message is on\n"
    "standard error); 2 for a command line that is not understood.\n";

// The regional settings' decimal separator, as the window uses it.
std::string LocaleSeparator() {
    const char* point = std::localeconv()->decimal_point;
    return point != nullptr && *point != '\0' ? point : ".";
}

int Run(const CalcCommand& command) {
    RecordingSink shown;
    shown.Begin(RequestDesignation(command.Request));
    return RunWithDataFiles([&] { RunCompute(command.Request, shown); },
                            [&] {
                                const ComputedResult& result = shown.Result();
                                Write(stdout, command.Json ? ResultJson(result, command.Request.Mode)
                                                           : ResultText(result, LocaleSeparator()));
                                for (const std::uint8_t kind : result.Errors) {
                                    Write(stderr, ErrorMessageText(kind));
                                    Write(stderr, "\n");
                                }
                                return result.Errors.empty() ? exit_status::Computed : exit_status::NotComputed;
                            });
}

}  // namespace

int main(int argc, char** argv) {
    RememberArgv0(argc > 0 ? argv[0] : nullptr);
    std::setlocale(LC_ALL, "");
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const auto parsed = ParseArguments(arguments);
    if (const auto* usage = std::get_if<UsageError>(&parsed)) {
        Write(stderr, "pasmir-calc: " + usage->Message + "\nTry 'pasmir-calc --help'.\n");
        return exit_status::BadUsage;
    }
    const CalcCommand& command = std::get<CalcCommand>(parsed);
    switch (command.What) {
        case CalcCommand::Action::Help: Write(stdout, HelpText); break;
        case CalcCommand::Action::Version: Write(stdout, "pasmir-calc " PASMIR_VERSION "\n"); break;
        case CalcCommand::Action::Compute: return Run(command);
    }
    return FinishOutput(exit_status::Computed);
}
