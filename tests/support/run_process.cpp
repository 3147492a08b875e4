/*
 * Starts a program with posix_spawn, waits for it to end and hands back its exit status and what
 * it wrote. Both public run functions go through RunProcessIn, which sets up the child's streams,
 * working directory, arguments and environment, and collects the output only after the child has
 * ended. A separate helper places a copy of a program in another directory, where a test can then
 * run it.
 */
#include "support/run_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/data_files.h"
#include "support/fixture_files.h"

extern char** environ;

namespace {

// Inherited entries whose name is being changed are dropped first, so that the child does not see
// the old value beside the new one. Whole names are compared: changing PATH leaves an entry such
// as PATHEXT alone.
std::vector<std::string> EnvironmentWith(const std::vector<std::pair<std::string, std::string>>& changes) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text(*entry);
        const std::string name = text.substr(0, text.find('='));
        bool replaced = false;
        for (const auto& change : changes) replaced = replaced || change.first == name;
        if (!replaced) entries.push_back(text);
    }
    for (const auto& [name, value] : changes) entries.push_back(name + "=" + value);
    return entries;
}

// The pointers lead into the strings themselves, so `texts` must outlive them and stay unmodified
// until the spawn. The closing null is how the child's argv and environment arrays are ended.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// A file that cannot be opened reads as an empty string.
std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Input and output go through files, so that no stream can block another.
ProcessResult RunProcessIn(const std::string& program, const std::vector<std::string>& arguments,
                           const ProcessStreams& streams,
                           const std::vector<std::pair<std::string, std::string>>& environment,
                           const std::string& workingDirectory) {
    TempDir dir;
    const std::string inPath = dir.File("in");
    const std::string outPath = dir.File("out");
    const std::string errPath = dir.File("err");
    // The temporary stream is destroyed at the end of this statement, so the text is flushed and
    // the file closed before the child opens it.
    if (!streams.Input.empty()) std::ofstream(inPath, std::ios::binary) << streams.Input;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, streams.Input.empty() ? "/dev/null" : inPath.c_str(),
                                     O_RDONLY, 0);
    if (streams.OutputFd >= 0) {
        posix_spawn_file_actions_adddup2(&actions, streams.OutputFd, STDOUT_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
    }
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // File actions run in the order added: the stream files are opened before the directory
    // changes, but a relative `program` is looked up from the new directory.
    if (!workingDirectory.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingDirectory.c_str());
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> envp = EnvironmentWith(environment);
    std::vector<char*> argvPointers = Pointers(argv);
    std::vector<char*> envpPointers = Pointers(envp);
    pid_t pid = 0;
    const int spawned =
        ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argvPointers.data(), envpPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself, so errno is not consulted.
    if (spawned != 0) throw std::runtime_error("cannot start " + program + ": " + std::strerror(spawned));
    int status = 0;
    ::waitpid(pid, &status, 0);
    ProcessResult result;
    // An exit with 3 gives 3; a child killed by a signal gives -1.
    result.ExitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (streams.OutputFd < 0) result.Out = Contents(outPath);
    result.Err = Contents(errPath);
    return result;
}

}  // namespace

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::vector<std::pair<std::string, std::string>>& environment,
                         const std::string& workingDirectory) {
    return RunProcessIn(program, arguments, {}, environment, workingDirectory);
}

ProcessResult RunProcessWithStreams(const std::string& program, const std::vector<std::string>& arguments,
                                    const ProcessStreams& streams,
                                    const std::vector<std::pair<std::string, std::string>>& environment) {
    return RunProcessIn(program, arguments, streams, environment, {});
}

std::filesystem::path CopyProgramInto(const std::filesystem::path& program, const std::filesystem::path& directory,
                                      bool withDataFiles) {
    std::filesystem::create_directories(directory);
    // Without copy options, copy_file throws when the target already exists, so a directory can
    // take the same program only once.
    std::filesystem::copy_file(program, directory / program.filename());
    if (withDataFiles) {
        for (const char* name : {ToleranceFileName, GeneralFileName}) {
            std::filesystem::copy_file(program.parent_path() / name, directory / name);
        }
    }
    return directory / program.filename();
}
