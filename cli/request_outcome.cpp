#include "cli/request_outcome.h"

#include <exception>
#include <utility>

#include "core/error_json.h"
#include "core/message_texts.h"
#include "core/result_json.h"
#include "core/work_json.h"

RequestOutcome ComputeOutcome(const ComputeRequest& Request, const std::optional<WorkSearch>& AtWork) {
    RequestOutcome outcome;
    outcome.Mode = Request.Mode;
    RecordingSink shown;
    shown.Begin(RequestDesignation(Request));
    try {
        RunCompute(Request, shown);
    } catch (const std::exception& error) {
        outcome.Failure = std::string(error.what()) + ".";
    }
    outcome.Result = shown.Result();
    if (outcome.Complete()) {
        static const WorkRequest atReference = *BuildWorkRequest({}).Request;
        outcome.Work = AtWork ? WorkFiguresOf(outcome.Result, AtWork->Work, AtWork->Joint)
                              : WorkFiguresOf(outcome.Result, atReference);
    }
    return outcome;
}

namespace {

std::string LineMember(std::size_t line) { return "\"line\": " + std::to_string(line); }

}  // namespace

std::string OutcomeJson(const RequestOutcome& Outcome, std::size_t Line) {
    std::string json = WithWorkMembers(ResultJson(Outcome.Result, Outcome.Mode), Outcome.Work);
    if (!Outcome.Complete()) {
        // The failure of a data file ended the command; otherwise its first
        // message says why, or the file that was not written.
        const bool dataFile = !Outcome.Failure.empty();
        const bool noValue = !dataFile && !Outcome.Result.Errors.empty();
        const std::string_view message = dataFile  ? std::string_view(Outcome.Failure)
                                         : noValue ? ErrorMessageText(Outcome.Result.Errors.front())
                                                   : std::string_view(Outcome.OutputFailure);
        const std::string_view code = dataFile ? ErrorCode::DataFile : noValue ? ErrorCode::NoValue : ErrorCode::Output;
        // A fit shown in part keeps what it shows, and says why the rest is missing.
        if (json.empty())
            json = ErrorJson(code, message);
        else
            json.insert(json.rfind('}'), ", " + ErrorMember(code, message));
    }
    return Line != 0 ? WithLine(std::move(json), Line) : json;
}

std::string WithLine(std::string Json, std::size_t Line) {
    Json.insert(1, LineMember(Line) + ", ");
    return Json;
}

std::string LineErrorJson(std::size_t Line, std::string_view Code, std::string_view Message) {
    return "{" + LineMember(Line) + ", " + JsonSchemaMember() + ", " + ErrorMember(Code, Message) + "}\n";
}
