// pasmir-calc: the figures of the window's compute command on standard output,
// from the same data files (beside the executable) and the same core.
#include <clocale>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/arguments.h"
#include "cli/find_command.h"
#include "core/result_json.h"
#include "engine/data_files.h"
#include "engine/executable_dir.h"
#include "engine/record_file.h"
#include "core/compute_core.h"
#include "core/computed_result.h"
#include "core/message_texts.h"

namespace {

// Exit statuses.
constexpr int Computed = 0;
constexpr int NotComputed = 1;  // a message of the window, or a data file that fails
constexpr int BadUsage = 2;

constexpr std::string_view HelpText =
    "Usage: pasmir-calc [--json] SIZE CLASS\n"
    "       pasmir-calc [--json] SIZE HOLE/SHAFT\n"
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
    "  --find       list the fits whose clearance at SIZE lies within MIN..MAX mm\n"
    "               (negative: interference), recommended fits first, then fits of\n"
    "               preferred, of normal and of other classes, coarser grades first\n"
    "  --system     hole (hole-basis, H), shaft (shaft-basis, h) or both (default)\n"
    "  --limit N    list at most N fits (default 10, 0 for all)\n"
    "  --json       write one JSON object, numbers in millimetres with a point\n"
    "  -h, --help   show this help and exit\n"
    "  --version    show the version and exit\n"
    "\n"
    "Exit status: 0 with a result; 1 when there is no result (the message is on\n"
    "standard error; --find lists the nearest misses); 2 for a command line that\n"
    "is not understood.\n";

void Write(std::FILE* stream, std::string_view text) { std::fwrite(text.data(), 1, text.size(), stream); }

// The regional settings' decimal separator, as the window uses it.
std::string LocaleSeparator() {
    const char* point = std::localeconv()->decimal_point;
    return point != nullptr && *point != '\0' ? point : ".";
}

int Run(const CalcCommand& command) {
    FileMode = FileOpenMode::ReadOnly;
    BindDataFiles(ExecutableDirectory());
    RecordingSink shown;
    shown.Begin(RequestDesignation(command.Request));
    std::string failure;
    try {
        RunCompute(command.Request, shown);
    } catch (const std::exception& error) {
        failure = std::string(error.what()) + ".";  // as the window's error box words it
    }
    const ComputedResult& result = shown.Result();
    Write(stdout, command.Json ? ResultJson(result, command.Request.Mode) : ResultText(result, LocaleSeparator()));
    for (const std::uint8_t kind : result.Errors) {
        Write(stderr, ErrorMessageText(kind));
        Write(stderr, "\n");
    }
    if (!failure.empty()) Write(stderr, failure + "\n");
    if (std::fflush(stdout) != 0) {
        Write(stderr, "pasmir-calc: cannot write the result\n");
        return NotComputed;
    }
    return result.Errors.empty() && failure.empty() ? Computed : NotComputed;
}

}  // namespace

int main(int argc, char** argv) {
    RememberArgv0(argc > 0 ? argv[0] : nullptr);
    std::setlocale(LC_ALL, "");
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const auto parsed = ParseArguments(arguments);
    if (const auto* usage = std::get_if<UsageError>(&parsed)) {
        Write(stderr, "pasmir-calc: " + usage->Message + "\nTry 'pasmir-calc --help'.\n");
        return BadUsage;
    }
    const CalcCommand& command = std::get<CalcCommand>(parsed);
    switch (command.What) {
        case CalcCommand::Action::Help: Write(stdout, HelpText); break;
        case CalcCommand::Action::Version: Write(stdout, "pasmir-calc " PASMIR_VERSION "\n"); break;
        case CalcCommand::Action::Compute: return Run(command);
        case CalcCommand::Action::Find: return RunFind(command, LocaleSeparator());
    }
    return std::fflush(stdout) == 0 ? Computed : NotComputed;
}
