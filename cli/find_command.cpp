/*
 * Handles the fit search from options to printed answer. TakeFindOptions first lifts the search's
 * own options out of the argument list, so the general parser never meets them; FindCommandOf then
 * checks the three operands and builds the query, and RunFind carries it out. The JSON requests
 * enter at FindCommandOf, which keeps both forms under the same rules.
 */
#include "cli/find_command.h"

#include <charconv>
#include <cstdio>
#include <exception>

#include "cli/data_frame.h"
#include "cli/output.h"
#include "core/fit_finder_output.h"
#include "engine/zamiana.h"

namespace {

// The option's value: after "=" in the same argument, or the next argument.
std::optional<UsageError> TakeValue(const std::vector<std::string>& arguments, std::size_t& i,
                                    std::string_view option, std::optional<std::string>& value) {
    // With "--limit=5" the character after the seven of "--limit" is "=", so the value is "5". A
    // bare "--limit=" gives an empty value, which is left for FindCommandOf to refuse.
    const std::string& argument = arguments[i];
    if (argument.size() > option.size() && argument.compare(0, option.size(), option) == 0 &&
        argument[option.size()] == '=') {
        value = argument.substr(option.size() + 1);
        return std::nullopt;
    }
    if (i + 1 >= arguments.size()) return UsageError{std::string(option) + " needs a value"};
    // Advancing the caller's index steps over the value, which would otherwise be read again as an
    // operand. The next argument is taken whatever it looks like, even with a leading dash.
    value = arguments[++i];
    return std::nullopt;
}

// The "=" test keeps a longer word such as "--limits" from passing as "--limit".
bool IsOption(const std::string& argument, std::string_view option) {
    return argument == option || (argument.size() > option.size() && argument.compare(0, option.size(), option) == 0 &&
                                  argument[option.size()] == '=');
}

std::optional<std::size_t> WholeNumber(std::string_view text) {
    std::size_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12x" stops early, "-1" has a sign that an unsigned number
    // does not take, and a number too large for std::size_t sets the error.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}


}  // namespace

std::variant<std::vector<std::string>, UsageError> TakeFindOptions(const std::vector<std::string>& Arguments,
                                                                   FindOptions& Options) {
    std::vector<std::string> rest;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < Arguments.size(); ++i) {
        const std::string& argument = Arguments[i];
        // The "--" itself is passed on too, because the general parser needs it to end its own
        // options.
        optionsEnded = optionsEnded || argument == "--";
        if (optionsEnded) {
            rest.push_back(argument);
        } else if (argument == "--find") {
            Options.Find = true;
        } else if (IsOption(argument, "--system")) {
            if (auto error = TakeValue(Arguments, i, "--system", Options.System)) return *error;
        } else if (IsOption(argument, "--limit")) {
            if (auto error = TakeValue(Arguments, i, "--limit", Options.Limit)) return *error;
        } else {
            rest.push_back(argument);
        }
    }
    // Checked only after the loop, since --find may stand behind --system or --limit.
    if (!Options.Find && (Options.System || Options.Limit)) return UsageError{"--system and --limit go with --find"};
    return rest;
}

std::variant<CalcCommand, UsageError> FindCommandOf(const std::vector<std::string>& Operands,
                                                    const FindOptions& Options, bool Json) {
    if (Operands.size() != 3) {
        return UsageError{"--find needs a size and the smallest and largest clearance: --find SIZE MIN MAX"};
    }
    std::optional<double> numbers[3];
    for (std::size_t i = 0; i < 3; ++i) {
        numbers[i] = ParseFinderNumber(Operands[i]);
        // Past this loop the three numbers are present, so they can be dereferenced below without
        // another test.
        if (!numbers[i]) return UsageError{"'" + Operands[i] + "' is not a number"};
    }
    CalcCommand command;
    command.What = CalcCommand::Action::Find;
    command.Json = Json;
    FitQuery& query = command.Search;
    query.Size = *numbers[0];
    query.SizeText = DecimalNumberText(Operands[0]);
    if (!IsFinderSize(query.Size)) {
        return UsageError{"the size '" + Operands[0] + "' lies outside 0.5 to 3150 mm"};
    }
    // Equal bounds are allowed and ask for a single clearance.
    if (*numbers[1] > *numbers[2]) {
        return UsageError{"the smallest clearance '" + Operands[1] + "' is greater than the largest '" + Operands[2] + "'"};
    }
    query.MinTenths = WindowMinimumTenths(*numbers[1]);
    query.MaxTenths = WindowMaximumTenths(*numbers[2]);
    if (Options.System) {
        const auto system = SystemOfWord(*Options.System);
        if (!system) return UsageError{"'" + *Options.System + "' is not a system: hole, shaft or both"};
        query.System = *system;
    }
    if (Options.Limit) {
        const auto limit = WholeNumber(*Options.Limit);
        if (!limit) return UsageError{"'" + *Options.Limit + "' is not a limit: a whole number, 0 for every fit"};
        query.Limit = *limit;
    }
    return command;
}

int RunFind(const CalcCommand& Command, std::string_view Separator) {
    const FitQuery& query = Command.Search;
    const FitAnswer answer = FindFits(query);
    Write(stdout, Command.Json ? FitAnswerJson(query, answer) : FitAnswerText(answer, Separator));
    // The note goes to standard error so that standard output holds the answer alone, still one
    // JSON object when JSON was asked for.
    if (answer.Fits.empty()) Write(stderr, "No fit has its clearance within the window; the nearest misses are listed.\n");
    return answer.Fits.empty() ? exit_status::NotComputed : exit_status::Computed;
}
