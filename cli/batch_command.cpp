#include "cli/batch_command.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <unistd.h>
#include <variant>
#include <vector>

#include "cli/arguments.h"
#include "cli/json_request.h"
#include "cli/data_frame.h"
#include "cli/output.h"
#include "cli/request_outcome.h"
#include "cli/stack_command.h"
#include "cli/work_command.h"
#include "core/data_binding.h"
#include "core/class_request.h"
#include "core/press_fit_filter.h"
#include "core/error_json.h"
#include "core/fit_finder_output.h"

namespace {

// A request is a few dozen bytes; a longer line is refused instead of kept in memory.
constexpr std::size_t MaxLineLength = 64 * 1024;
constexpr std::size_t ReadSize = 64 * 1024;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// Most lines are a size and its classes, two words: those the words of the
// command line give, when they name a class; RequestOfLine parts every other
// line, and says what is wrong with one that names none.
std::optional<ComputeRequest> SizeAndClassesOf(std::string_view line) {
    const auto blank = [](char c) { return IsBlank(c); };
    const auto sizeEnd = std::find_if(line.begin(), line.end(), blank);
    if (sizeEnd == line.end()) return std::nullopt;
    const auto classes = std::find_if_not(sizeEnd, line.end(), blank);
    if (std::find_if(classes, line.end(), blank) != line.end()) return std::nullopt;
    return ClassRequest(std::string(line.begin(), sizeEnd), std::string_view(classes, line.end()));
}

struct BatchState {
    std::size_t lineNumber = 0;
    bool allComplete = true;
    std::string answers;  // written out before each read of standard input
};

// The object --find --json writes for the search, with its line first; a
// search that finds no fit (its misses still written) leaves the batch
// incomplete, as --find's exit status says.
void AnswerSearch(BatchState& batch, const FitQuery& search, const std::optional<WorkSearch>& atWork) {
    try {
        const FitAnswer answer = atWork ? FindFitsAtWork(search, *atWork) : FindFits(search);
        if (answer.Fits.empty()) batch.allComplete = false;
        AppendWithLine(batch.answers, FitAnswerJson(search, answer), batch.lineNumber);
    } catch (const std::exception& error) {
        batch.allComplete = false;
        AppendLineErrorJson(batch.answers, batch.lineNumber, ErrorCode::DataFile, std::string(error.what()) + ".");
    }
}

void AnswerUsage(BatchState& batch, const UsageError& usage) {
    batch.allComplete = false;
    AppendLineErrorJson(batch.answers, batch.lineNumber, ErrorCode::Usage, usage.Message);
}

void AnswerCompute(BatchState& batch, const ComputeRequest& request, const std::optional<WorkSearch>& atWork) {
    const RequestOutcome outcome = ComputeOutcome(request, atWork);
    batch.allComplete = batch.allComplete && outcome.Complete();
    AppendOutcomeJson(batch.answers, outcome, batch.lineNumber);
}

// A JSON object: a request of figures or a search, with the fit at work's keys.
void AnswerJsonLine(BatchState& batch, std::string_view line) {
    // The fit at work's keys, built by the same rules as the command line's options.
    CalcCommand atWork;
    bool press = false;
    std::variant<ComputeRequest, FitQuery, UsageError> request = RequestOfJsonLine(line, atWork.Inputs, press);
    if (const auto* search = std::get_if<FitQuery>(&request)) {
        atWork.What = CalcAction::Find;
        atWork.Search = *search;
    } else if (const auto* fit = std::get_if<ComputeRequest>(&request)) {
        atWork.What = press ? CalcAction::Press : CalcAction::Compute;
        atWork.Request = *fit;
    }
    if (!std::holds_alternative<UsageError>(request)) {
        if (auto usage = TakeAtWork(atWork)) request = *usage;
    }
    if (const auto* usage = std::get_if<UsageError>(&request)) {
        AnswerUsage(batch, *usage);
    } else if (const auto* search = std::get_if<FitQuery>(&request)) {
        AnswerSearch(batch, *search, atWork.AtWork);
    } else {
        AnswerCompute(batch, std::get<ComputeRequest>(request), atWork.AtWork);
    }
}

void Answer(BatchState& batch, std::string_view line) {
    while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
    while (!line.empty() && IsBlank(line.back())) line.remove_suffix(1);
    if (line.empty() || line.front() == '#') return;
    if (line.front() == '{') {
        if (auto answer = StackLineAnswer(line, batch.lineNumber, batch.allComplete)) {
            batch.answers += *answer;
        } else {
            AnswerJsonLine(batch, line);
        }
        return;
    }
    if (const auto request = SizeAndClassesOf(line)) {
        AnswerCompute(batch, *request, std::nullopt);
        return;
    }
    const std::variant<ComputeRequest, UsageError> request = RequestOfLine(line);
    if (const auto* usage = std::get_if<UsageError>(&request)) {
        AnswerUsage(batch, *usage);
    } else {
        AnswerCompute(batch, std::get<ComputeRequest>(request), std::nullopt);
    }
}

void AnswerTooLong(BatchState& batch) {
    batch.allComplete = false;
    AppendLineErrorJson(batch.answers, batch.lineNumber, ErrorCode::Usage,
                        "the line is longer than " + std::to_string(MaxLineLength) + " bytes");
}

// The answers so far leave before the next read blocks, so that a program that
// writes one request and waits for its answer gets it.
bool WriteAnswers(BatchState& batch) {
    Write(stdout, batch.answers);
    batch.answers.clear();
    return OutputWritten(stdout);
}

}  // namespace

int RunBatch() {
    BatchState batch;
    std::string pending;      // the start of a line whose end has not been read
    bool overlong = false;    // the line being read is too long and is skipped to its end
    std::vector<char> buffer(ReadSize);
    for (;;) {
        // Output lost: the frame says so; reading on would answer no one.
        if (!WriteAnswers(batch)) return exit_status::NotComputed;
        const ssize_t got = ::read(STDIN_FILENO, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            Write(stderr, "pasmir-calc: cannot read standard input\n");
            return exit_status::NotComputed;
        }
        if (got == 0) break;
        std::string_view chunk(buffer.data(), static_cast<std::size_t>(got));
        // The data files are stated once for the lines this read brought, not
        // once a line: a file replaced meanwhile is seen at the next read.
        const DataFilesCheckedOnce thisRead;
        for (std::size_t end = chunk.find('\n'); end != std::string_view::npos; end = chunk.find('\n')) {
            ++batch.lineNumber;
            if (overlong || pending.size() + end > MaxLineLength) {
                if (!overlong) AnswerTooLong(batch);
            } else if (pending.empty()) {
                Answer(batch, chunk.substr(0, end));
            } else {
                pending.append(chunk.substr(0, end));
                Answer(batch, pending);
            }
            pending.clear();
            overlong = false;
            chunk.remove_prefix(end + 1);
        }
        if (overlong) continue;
        if (pending.size() + chunk.size() > MaxLineLength) {
            ++batch.lineNumber;
            AnswerTooLong(batch);
            --batch.lineNumber;  // counted again when its end arrives
            overlong = true;
            pending.clear();
        } else {
            pending.append(chunk);
        }
    }
    if (!pending.empty()) {  // a last line without its line break
        const DataFilesCheckedOnce thisRead;
        ++batch.lineNumber;
        Answer(batch, pending);
    }
    if (!WriteAnswers(batch)) return exit_status::NotComputed;
    return batch.allComplete ? exit_status::Computed : exit_status::NotComputed;
}
