#pragma once
// The frame every pasmir-calc command that reads the data files runs in: the
// files beside the executable bound read-only, an error of the file layer that
// escapes the command (a missing or broken data file) written to standard
// error as the window's error box words it, and standard output flushed and
// checked, so that a result that could not be written does not exit 0.
#include <functional>

#include "engine/record_file.h"

// Exit statuses.
namespace exit_status {
inline constexpr int Computed = 0;
inline constexpr int NotComputed = 1;  // a message of the window, a data file that fails, output lost
inline constexpr int BadUsage = 2;
}  // namespace exit_status

// Runs Command, which writes as it goes and returns its exit status, with the
// data files read as `Reading` says (a single request reads only the blocks it
// looks up: engine/record_file.h); when it raises, what it wrote stays, the error goes to standard error (and, for a
// command line that asked for JSON, as a "data-file" error object to standard
// output) and the status is NotComputed.
int RunWithDataFiles(const std::function<int()>& Command, bool Json, DataReading Reading);

// Flushes standard output: Status when everything written arrived, else a
// message on standard error and NotComputed. The frame ends with it; commands
// that read no data file (help, version) call it alone.
int FinishOutput(int Status);
