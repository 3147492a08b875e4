#pragma once
// Runs a program as a separate process and gives what it wrote and its exit status.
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
