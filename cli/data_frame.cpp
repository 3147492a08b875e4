#include "cli/data_frame.h"

#include <cstdio>
#include <exception>
#include <string>

#include "cli/output.h"
#include "engine/data_files.h"
#include "engine/executable_dir.h"
#include "engine/record_file.h"

int FinishOutput(int Status) {
    if (!OutputWritten(stdout)) {
        Write(stderr, "pasmir-calc: cannot write the result\n");
        return exit_status::NotComputed;
    }
    return Status;
}

int RunWithDataFiles(const std::function<int()>& Command) {
    FileMode = FileOpenMode::ReadOnly;
    BindDataFiles(ExecutableDirectory());
    int status = exit_status::NotComputed;
    try {
        status = Command();
    } catch (const std::exception& error) {
        Write(stderr, std::string(error.what()) + ".\n");  // as the window's error box words it
        status = exit_status::NotComputed;
    }
    return FinishOutput(status);
}
