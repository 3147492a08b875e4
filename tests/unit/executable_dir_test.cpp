// The data files are found beside the executable from its own path as bytes,
// wherever it lies, and never in the working directory.
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "engine/executable_dir.h"
#include "support/fixture_files.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

const std::string BuiltDir = PASMIR_BUILT_DATA_DIR;

// Runs `program` in `workingDirectory` and gives its standard output split into lines.
std::vector<std::string> RunFrom(const fs::path& program, const fs::path& workingDirectory) {
    int out[2];
    EXPECT_EQ(::pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addchdir_np(&actions, workingDirectory.c_str());
    const std::string path = program.string();
    char* const args[] = {const_cast<char*>(path.c_str()), nullptr};
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, path.c_str(), &actions, nullptr, args, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string text;
    char chunk[4096];
    for (ssize_t got; (got = ::read(out[0], chunk, sizeof chunk)) > 0;) text.append(chunk, got);
    ::close(out[0]);
    EXPECT_EQ(spawned, 0) << path;
    int status = 0;
    if (spawned == 0) ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << path;
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

void CopyProbeInto(const fs::path& directory, bool withDataFiles) {
    fs::create_directories(directory);
    fs::copy_file(BuiltDir + "/data_dir_probe", directory / "data_dir_probe");
    if (!withDataFiles) return;
    fs::copy_file(BuiltDir + "/pasmir.dan", directory / "pasmir.dan");
    fs::copy_file(BuiltDir + "/t_ogolne.dan", directory / "t_ogolne.dan");
}

}  // namespace

TEST(ExecutableDirectory, IsFoundAsBytesUnderADirectoryWhoseNameIsNotUtf8) {
    TempDir temp;
    const fs::path odd = temp.Path() / "\xb3\xea";
    CopyProbeInto(odd, true);
    const std::vector<std::string> lines = RunFrom(odd / "data_dir_probe", temp.Path());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], odd.string() + "/");
    EXPECT_EQ(lines[1], "25") << "H7 at 50 mm: ES +25 um";
}

TEST(ExecutableDirectory, FollowsASymbolicLinkToTheRealExecutable) {
    TempDir temp;
    const fs::path real = temp.Path() / "lib" / "\xb3\xea";
    CopyProbeInto(real, true);
    fs::create_directories(temp.Path() / "bin");
    fs::create_symlink(real / "data_dir_probe", temp.Path() / "bin" / "probe");
    const std::vector<std::string> lines = RunFrom(temp.Path() / "bin" / "probe", "/");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], real.string() + "/");
    EXPECT_EQ(lines[1], "25");
}

// Data files in the working directory are not the program's.
TEST(ExecutableDirectory, NeverReadsTheWorkingDirectory) {
    TempDir temp;
    CopyProbeInto(temp.Path() / "program", false);
    CopyProbeInto(temp.Path() / "elsewhere", true);
    const std::vector<std::string> lines = RunFrom(temp.Path() / "program" / "data_dir_probe", temp.Path() / "elsewhere");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], (temp.Path() / "program").string() + "/");
    EXPECT_EQ(lines[1], "File not found");
}

TEST(ExecutableDirectory, DirectoryOfAnAbsolutePathKeepsItsSeparator) {
    const struct {
        const char* path;
        const char* directory;
    } cases[] = {{"/usr/lib/pasmir/pasmir", "/usr/lib/pasmir/"},
                 {"/pasmir", "/"},
                 {"/a/\xb3\xea/x", "/a/\xb3\xea/"},
                 {"pasmir", ""},
                 {"./pasmir", ""},
                 {"", ""}};
    for (const auto& c : cases) EXPECT_EQ(DirectoryOf(c.path), c.directory) << c.path;
}
