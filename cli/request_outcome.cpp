#include "cli/request_outcome.h"

#include <charconv>
#include <exception>
#include <utility>

#include "core/error_json.h"
#include "core/message_texts.h"
#include "core/json_text_writer.h"
#include "core/result_document.h"
#include "core/work_json.h"

RequestOutcome ComputeOutcome(const ComputeRequest& Request, const std::optional<WorkSearch>& AtWork) {
    RequestOutcome outcome;
    outcome.Mode = Request.Mode;
    // What was shown is what the computation returns; only when a data file
    // ends it does the sink's record of what it showed until then stand in.
    RecordingSink shown;
    try {
        outcome.Result = RunCompute(Request, shown);
    } catch (const std::exception& error) {
        outcome.Failure = std::string(error.what()) + ".";
        outcome.Result = shown.Result();
        outcome.Result.Designation = RequestDesignation(Request);
    }
    if (outcome.Complete()) {
        static const WorkRequest atReference = *BuildWorkRequest({}).Request;
        outcome.Work = AtWork ? WorkFiguresOf(outcome.Result, AtWork->Work, AtWork->Joint)
                              : WorkFiguresOf(outcome.Result, atReference);
    }
    return outcome;
}

namespace {

// "line": N, the first member of a batch's answer.
void WriteLineMember(DocumentWriter& writer, std::size_t line) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, line).ptr;
    writer.NumberMember("line", std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

}  // namespace

void AppendOutcomeJson(std::string& Out, const RequestOutcome& Outcome, std::size_t Line) {
    const bool members = ResultHasMembers(Outcome.Result);
    const bool complete = Outcome.Complete();
    if (!members && complete) return;  // nothing shown and nothing missing: no object
    JsonTextWriter writer(Out);
    writer.BeginObject();
    if (Line != 0) WriteLineMember(writer, Line);
    if (members) {
        WriteResultMembers(writer, Outcome.Result, Outcome.Mode);
        WriteWorkMembers(writer, Outcome.Work);
    } else {
        WriteSchemaMember(writer);
    }
    if (!complete) {
        // The failure of a data file ended the command; otherwise its first
        // message says why, or the file that was not written. A fit shown in
        // part keeps what it shows, and says why the rest is missing.
        const bool dataFile = !Outcome.Failure.empty();
        const bool noValue = !dataFile && !Outcome.Result.Errors.empty();
        const std::string_view message = dataFile  ? std::string_view(Outcome.Failure)
                                         : noValue ? ErrorMessageText(Outcome.Result.Errors.front())
                                                   : std::string_view(Outcome.OutputFailure);
        const std::string_view code = dataFile ? ErrorCode::DataFile : noValue ? ErrorCode::NoValue : ErrorCode::Output;
        WriteErrorMember(writer, code, message);
    }
    writer.EndObject();
    Out += '\n';
}

std::string OutcomeJson(const RequestOutcome& Outcome, std::size_t Line) {
    std::string json;
    json.reserve(1024);
    AppendOutcomeJson(json, Outcome, Line);
    return json;
}

void AppendWithLine(std::string& Out, std::string_view Json, std::size_t Line) {
    JsonTextWriter writer(Out);
    writer.BeginObject();
    WriteLineMember(writer, Line);
    // The object's own members follow the line's.
    Out += ", ";
    Out.append(Json.substr(1));
}

std::string WithLine(std::string Json, std::size_t Line) {
    std::string withLine;
    withLine.reserve(Json.size() + 24);
    AppendWithLine(withLine, Json, Line);
    return withLine;
}

void AppendLineErrorJson(std::string& Out, std::size_t Line, std::string_view Code, std::string_view Message) {
    JsonTextWriter writer(Out);
    writer.BeginObject();
    WriteLineMember(writer, Line);
    WriteSchemaMember(writer);
    WriteErrorMember(writer, Code, Message);
    writer.EndObject();
    Out += '\n';
}

std::string LineErrorJson(std::size_t Line, std::string_view Code, std::string_view Message) {
    std::string json;
    AppendLineErrorJson(json, Line, Code, Message);
    return json;
}
