#include "engine/executable_dir.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

std::string& RememberedArgv0() {
    static std::string argv0;
    return argv0;
}

// The target of /proc/self/exe, however long it is; empty when there is none.
std::string ReadProcSelfExe() {
    std::vector<char> buffer(PATH_MAX);
    for (;;) {
        const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0) return {};
        if (static_cast<std::size_t>(length) < buffer.size()) return std::string(buffer.data(), length);
        buffer.resize(buffer.size() * 2);  // possibly cut: try again with more room
    }
}

// A deleted executable keeps its name with this mark behind it.
std::string WithoutDeletedMark(std::string path) {
    static constexpr std::string_view Mark = " (deleted)";
    if (path.size() > Mark.size() && path.compare(path.size() - Mark.size(), Mark.size(), Mark) == 0) {
        path.resize(path.size() - Mark.size());
    }
    return path;
}

std::string RealPath(const std::string& path) {
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
    return resolved ? std::string(resolved.get()) : std::string();
}

// argv[0] names the executable by a path when it holds a '/', otherwise by a
// name that the shell found on PATH.
std::string FromArgv0(const std::string& argv0) {
    if (argv0.empty()) return {};
    if (argv0.find('/') != std::string::npos) return RealPath(argv0);
    const char* searchPath = std::getenv("PATH");
    if (searchPath == nullptr) return {};
    const std::string entries(searchPath);
    std::size_t start = 0;
    while (start <= entries.size()) {
        const std::size_t end = std::min(entries.find(':', start), entries.size());
        const std::string directory = entries.substr(start, end - start);
        // An empty entry means the working directory, which is never a guess of ours.
        if (!directory.empty() && directory.front() == '/') {
            const std::string candidate = directory + "/" + argv0;
            if (::access(candidate.c_str(), X_OK) == 0) return RealPath(candidate);
        }
        start = end + 1;
    }
    return {};
}

}  // namespace

void RememberArgv0(const char* argv0) { RememberedArgv0() = argv0 != nullptr ? argv0 : ""; }

std::string DirectoryOf(const std::string& absolutePath) {
    if (absolutePath.empty() || absolutePath.front() != '/') return {};
    return absolutePath.substr(0, absolutePath.rfind('/') + 1);
}

std::string ExecutableDirectory() {
    std::string executable = WithoutDeletedMark(ReadProcSelfExe());
    if (executable.empty() || executable.front() != '/') executable = FromArgv0(RememberedArgv0());
    return DirectoryOf(executable);
}

std::string ExecutableDirectoryFromSystem() { return DirectoryOf(WithoutDeletedMark(ReadProcSelfExe())); }
