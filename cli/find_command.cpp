/*
 * Turns the operands and options of a fit search into named text inputs for the shared query
 * builder, then runs the query it built and prints the answer. The query travels between the two
 * steps inside the CalcCommand.
 */
#include "cli/find_command.h"

#include <cstdio>
#include <exception>

#include "cli/data_frame.h"
#include "cli/output.h"
#include "core/fit_finder_output.h"
#include "core/fit_query_builder.h"

std::variant<CalcCommand, UsageError> FindCommandOf(const std::vector<std::string>& Operands,
                                                    const InputValues& Options, bool Json) {
    if (Operands.size() != 3) {
        return UsageError{"--find needs a size and the smallest and largest clearance: --find SIZE MIN MAX"};
    }
    InputValues inputs;
    // Operands pair with keys by position, so the table's order must be SIZE, MIN, MAX; the count
    // check above keeps the index in range.
    for (std::size_t i = 0; i < 3; ++i) inputs.push_back({std::string(kFitQueryOperands[i].Key), Operands[i]});
    inputs.insert(inputs.end(), Options.begin(), Options.end());
    auto built = BuildFitQuery(inputs);
    if (auto* error = std::get_if<FitQueryError>(&built)) return UsageError{error->Error.Message};
    CalcCommand command;
    command.What = CalcCommand::Action::Find;
    command.Json = Json;
    command.Search = std::get<FitQuery>(std::move(built));
    command.Inputs = Options;
    return command;
}

int RunFind(const CalcCommand& Command, std::string_view Separator) {
    const FitQuery& query = Command.Search;
    const FitAnswer answer = FindFits(query);
    Write(stdout, Command.Json ? FitAnswerJson(query, answer) : FitAnswerText(answer, Separator));
    // The notice goes to standard error, so JSON on standard output stays one object.
    if (answer.Fits.empty()) Write(stderr, "No fit has its clearance within the window; the nearest misses are listed.\n");
    return answer.Fits.empty() ? exit_status::NotComputed : exit_status::Computed;
}
