#include "cli/data_frame.h"

#include <exception>
#include <string>

#include "engine/data_files.h"
#include "engine/executable_dir.h"
#include "engine/record_file.h"

void Write(std::FILE* Stream, std::string_view Text) { std::fwrite(Text.data(), 1, Text.size(), Stream); }

// An output longer than the stream's buffer fails in a write before the flush,
// and the flush may then find nothing left to fail on: the error flag says it.
int FinishOutput(int Status) {
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        Write(stderr, "pasmir-calc: cannot write the result\n");
        return exit_status::NotComputed;
    }
    return Status;
}

int RunWithDataFiles(const std::function<void()>& Work, const std::function<int()>& Report) {
    FileMode = FileOpenMode::ReadOnly;
    BindDataFiles(ExecutableDirectory());
    std::string failure;
    try {
        Work();
    } catch (const std::exception& error) {
        failure = std::string(error.what()) + ".";  // as the window's error box words it
    }
    int status = Report();
    if (!failure.empty()) {
        Write(stderr, failure + "\n");
        status = exit_status::NotComputed;
    }
    return FinishOutput(status);
}

int RunWithDataFiles(const std::function<int()>& Command) {
    int status = exit_status::NotComputed;
    return RunWithDataFiles([&] { status = Command(); }, [&] { return status; });
}
