#pragma once
// Programs a test starts as separate processes: running one for what it wrote
// and its exit status, and placing a copy of one elsewhere.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

struct ProcessResult {
    int ExitStatus = -1;  // -1 when it did not exit normally
    std::string Out;
    std::string Err;
};

// `environment` is added to (or replaces entries of) this process's environment.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::vector<std::pair<std::string, std::string>>& environment = {},
                         const std::string& workingDirectory = {});

// What RunProcess does not set: the text read from standard input (by default
// none, from /dev/null), and a descriptor of this process given as standard
// output instead of a file the test reads back (/dev/full, a terminal whose
// other side is gone).
struct ProcessStreams {
    std::string Input;
    int OutputFd = -1;  // -1: captured into ProcessResult::Out
};
ProcessResult RunProcessWithStreams(const std::string& program, const std::vector<std::string>& arguments,
                                    const ProcessStreams& streams,
                                    const std::vector<std::pair<std::string, std::string>>& environment = {});

// Copies `program` into `directory` (made if missing) under its own name, with
// the data files that lie beside it when `withDataFiles`, and otherwise alone
// (a test that brings small data files of its own copies the tests' build of the
// program, pasmir-calc-fixtures, whose data check is off); gives the copy's path.
std::filesystem::path CopyProgramInto(const std::filesystem::path& program, const std::filesystem::path& directory,
                                      bool withDataFiles);
