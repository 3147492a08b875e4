/*
 * Runs a command over the bound data files, turns an exception that escapes it into exit status 1,
 * and lets the flush of standard output have the last word on the status.
 */
#include "cli/data_frame.h"

#include <cstdio>
#include <exception>
#include <string>

#include "cli/output.h"
#include "core/error_json.h"
#include "core/data_binding.h"
#include "engine/executable_dir.h"
#include "engine/record_file.h"

int FinishOutput(int Status) {
    if (!OutputWritten(stdout)) {
        Write(stderr, "pasmir-calc: cannot write the result\n");
        return exit_status::NotComputed;
    }
    return Status;
}

int RunWithDataFiles(const std::function<int()>& Command, bool Json, DataReading Reading) {
    BindProgramDataFiles(ExecutableDirectory(), Reading);
    int status = exit_status::NotComputed;
    try {
        status = Command();
    } catch (const std::exception& error) {
        const std::string message = std::string(error.what()) + ".";  // as the window's error box words it
        if (Json) Write(stdout, ErrorJson(ErrorCode::DataFile, message));
        Write(stderr, message + "\n");
        status = exit_status::NotComputed;
    }
    // Both paths end here, so lost output turns even a status of 0 or 2 into 1.
    return FinishOutput(status);
}
