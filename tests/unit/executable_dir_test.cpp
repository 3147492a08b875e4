// The data files are found beside the executable from its own path as bytes,
// wherever it lies, and never in the working directory.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/executable_dir.h"
#include "support/fixture_files.h"
#include "support/run_process.h"

namespace fs = std::filesystem;

namespace {

// The built probe prints two lines: the directory it found for itself, then a looked-up deviation
// or the error text. The tests run copies of it, so that each copy lies in a directory they
// control.
const fs::path Probe = fs::path(PASMIR_BUILT_DATA_DIR) / "data_dir_probe";

// Runs `program` in `workingDirectory` and gives its standard output split into lines.
std::vector<std::string> RunFrom(const fs::path& program, const fs::path& workingDirectory) {
    const ProcessResult r = RunProcess(program.string(), {}, {}, workingDirectory.string());
    // Zero is expected even where the data file is missing, since the probe reports that as its
    // second line.
    EXPECT_EQ(r.ExitStatus, 0) << program << ": " << r.Err;
    std::vector<std::string> lines;
    // Only text closed by a newline becomes a line: "a\nb" would give just "a", and empty output
    // gives none.
    for (std::size_t start = 0, end; (end = r.Out.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(r.Out.substr(start, end - start));
    return lines;
}

}  // namespace

TEST(ExecutableDirectory, IsFoundAsBytesUnderADirectoryWhoseNameIsNotUtf8) {
    TempDir temp;
    // Neither byte can stand here in valid UTF-8, so any conversion of the path to text on the way
    // would fail or change it.
    const fs::path odd = temp.Path() / "\xb3\xea";
    const std::vector<std::string> lines = RunFrom(CopyProgramInto(Probe, odd, true), temp.Path());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], odd.string() + "/");
    EXPECT_EQ(lines[1], "25") << "H7 at 50 mm: ES +25 um";
}

TEST(ExecutableDirectory, FollowsASymbolicLinkToTheRealExecutable) {
    TempDir temp;
    const fs::path real = temp.Path() / "lib" / "\xb3\xea";
    const fs::path probe = CopyProgramInto(Probe, real, true);
    fs::create_directories(temp.Path() / "bin");
    fs::create_symlink(probe, temp.Path() / "bin" / "probe");
    // The link's directory holds no data files and the working directory is the root, so "25" can
    // only come from the directory of the link's target.
    const std::vector<std::string> lines = RunFrom(temp.Path() / "bin" / "probe", "/");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], real.string() + "/");
    EXPECT_EQ(lines[1], "25");
}

// Data files in the working directory are not the program's.
TEST(ExecutableDirectory, NeverReadsTheWorkingDirectory) {
    TempDir temp;
    const fs::path probe = CopyProgramInto(Probe, temp.Path() / "program", false);
    CopyProgramInto(Probe, temp.Path() / "elsewhere", true);
    const std::vector<std::string> lines = RunFrom(probe, temp.Path() / "elsewhere");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], (temp.Path() / "program").string() + "/");
    EXPECT_EQ(lines[1], "File not found");
}

// Only an absolute path gives a directory; "./pasmir" has a separator and still gives an empty
// text.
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
