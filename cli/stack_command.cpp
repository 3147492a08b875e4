#include "cli/stack_command.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <variant>

#include "cli/data_frame.h"
#include "cli/output.h"
#include "cli/printable.h"
#include "cli/request_outcome.h"
#include "core/chain_json.h"
#include "core/chain_request.h"
#include "core/error_json.h"
#include "core/json_reader.h"
#include "core/tolerance_chain.h"

namespace {

// A chain file is a few kilobytes; a larger one is refused instead of kept in memory.
constexpr std::size_t MaxFileSize = 16 * 1024 * 1024;

// The file's bytes, or why they could not be read.
struct FileText {
    std::string Text;
    std::string Error;  // empty when read
};

FileText ReadAll(const std::string& path) {
    FileText read;
    std::FILE* file = path == "-" ? stdin : std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        read.Error = "cannot open '" + path + "': " + std::strerror(errno);
        return read;
    }
    char buffer[65536];
    bool tooLarge = false;
    for (;;) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, file);
        read.Text.append(buffer, got);
        if (read.Text.size() > MaxFileSize) {
            tooLarge = true;
            break;
        }
        if (got < sizeof buffer) break;
    }
    const bool failed = std::ferror(file) != 0;
    if (file != stdin) std::fclose(file);
    const std::string name = path == "-" ? "standard input" : "'" + path + "'";
    if (tooLarge) read.Error = name + " is larger than 16 MiB";
    if (failed) read.Error = "cannot read " + name;
    return read;
}

}  // namespace

int RunStack(const std::string& Path, bool Json, std::string_view Separator) {
    const FileText read = ReadAll(Path);
    if (!read.Error.empty()) {
        const std::string& message = read.Error;
        if (Json) Write(stdout, ChainErrorJson(ChainError{ChainError::Kind::DataFile, 0, message}));
        Write(stderr, "pasmir-calc: " + Printable(message) + "\n");
        return exit_status::NotComputed;
    }
    const auto chain = ChainOfText(read.Text);
    if (const auto* error = std::get_if<ChainError>(&chain)) {
        if (Json) Write(stdout, ChainErrorJson(*error));
        Write(stderr, "pasmir-calc: " + Printable(error->Message) + "\n");
        return error->What == ChainError::Kind::Usage ? exit_status::BadUsage : exit_status::NotComputed;
    }
    const ChainFigures figures = ComputeChain(std::get<Chain>(chain));
    Write(stdout, Json ? ChainJson(figures) : ChainText(figures, Separator));
    return exit_status::Computed;
}

std::optional<std::string> StackLineAnswer(std::string_view Line, std::size_t LineNumber, bool& Complete) {
    // Only a line that can hold the key is read here; every other one goes its usual way.
    if (Line.find("\"stack\"") == std::string_view::npos) return std::nullopt;
    // One document a thread, its storage kept from line to line.
    thread_local JsonDocument document;
    if (ReadJson(Line, document)) return std::nullopt;
    const JsonView object = document.Root();
    const JsonView stack = object.Type() == JsonKind::Object ? object.Find("stack") : JsonView();
    if (!stack) return std::nullopt;
    if (object.Size() != 1) {
        Complete = false;
        return LineErrorJson(LineNumber, ErrorCode::Usage, "\"stack\" is a request of its own; give it alone");
    }
    const std::variant<Chain, ChainError> chain = ChainOfJson(stack);
    if (const auto* error = std::get_if<ChainError>(&chain)) {
        Complete = false;
        return LineErrorJson(LineNumber, ChainErrorCode(*error), error->Message);
    }
    // The line's member written first, then the chain's after it.
    std::string answer = WithLine("{", LineNumber);
    AppendChainJsonMembers(answer, ComputeChain(std::get<Chain>(chain)));
    return answer;
}
