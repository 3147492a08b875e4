#pragma once
// The frame every pasmir-calc command that reads the data files runs in: the
// files beside the executable bound read-only, an error of the platform (a
// missing or broken data file, a text that is no number) written to standard
// error as the window's error box words it, and standard output flushed and
// checked, so that a result that could not be written does not exit 0.
#include <cstdio>
#include <functional>
#include <string_view>

// Exit statuses.
namespace exit_status {
inline constexpr int Computed = 0;
inline constexpr int NotComputed = 1;  // a message of the window, a data file that fails, output lost
inline constexpr int BadUsage = 2;
}  // namespace exit_status

// Runs Work inside the frame, then Report, which writes what Work left and
// returns the command's exit status; Report runs also when Work raised, before
// the error's message, so that what was shown before the error is written.
// Returns NotComputed when Work raised or the output could not be written.
int RunWithDataFiles(const std::function<void()>& Work, const std::function<int()>& Report);

// The same for a command that writes as it goes: Command returns its exit
// status; when it raises, what it wrote stays and the status is NotComputed.
int RunWithDataFiles(const std::function<int()>& Command);

// Flushes standard output: Status when it was written, else a message on
// standard error and NotComputed. The frame ends with it; commands that read no
// data file (help, version) call it alone.
int FinishOutput(int Status);

// Writes Text to Stream as it is.
void Write(std::FILE* Stream, std::string_view Text);
