// pasmir-calc --output writes the file at the name it is given: a symbolic
// link of that name is replaced by the new file, never followed to another
// file (a dangling one creates nothing where it points), and a sync to the
// disk that fails, of the file or of its directory, is a failed write that
// keeps the older file and leaves no temporary file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/fixture_files.h"
#include "support/run_process.h"

namespace fs = std::filesystem;

namespace {

const std::string Calc = PASMIR_CALC;
const std::string Notes = "the victim's notes\n";

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::vector<std::string> FilesIn(const fs::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

ProcessResult Output(const fs::path& path, std::vector<std::pair<std::string, std::string>> environment = {}) {
    environment.emplace_back("LC_ALL", "C.UTF-8");
    return RunProcess(Calc, {"--output", path.string(), "50", "H7/g6"}, environment);
}

bool IsSheet(const fs::path& path) {
    const std::string text = ReadFile(path);
    return fs::is_regular_file(fs::symlink_status(path)) &&
           (text.rfind("<?xml", 0) == 0 || text.rfind("\x89PNG", 0) == 0 || text.rfind("%PDF-", 0) == 0);
}

// A link of the sheet's name, planted where the sheet is written, pointing at
// another file: the link itself is replaced and what it pointed at stays.
TEST(PasmirCalcSave, ALinkOfTheNameIsReplacedNeverFollowed) {
    struct Case {
        const char* name;
        const char* sheet;
        std::string target;  // relative to the shared directory, or absolute under the victim's
    };
    TempDir dir;
    const fs::path shared = dir.Path() / "shared";
    const fs::path victim = dir.Path() / "victim";
    fs::create_directories(shared);
    fs::create_directories(victim / "sheets");
    const Case cases[] = {
        {"a file beside", "sheet.svg", "notes.txt"},
        {"a file elsewhere", "sheet.png", (victim / "notes.txt").string()},
        {"a file that is a sheet", "sheet.pdf", (victim / "older.pdf").string()},
        {"a link to a file", "chain.svg", "sheet.svg.link"},
        {"a directory", "dir.png", (victim / "sheets").string()},
    };
    WriteFile(shared / "notes.txt", Notes);
    WriteFile(victim / "notes.txt", Notes);
    WriteFile(victim / "older.pdf", "%PDF-older");
    fs::create_symlink(victim / "notes.txt", shared / "sheet.svg.link");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::create_symlink(c.target, shared / c.sheet);
        const ProcessResult r = Output(shared / c.sheet);
        EXPECT_EQ(r.ExitStatus, 0) << r.Err;
        EXPECT_EQ(r.Err, "");
        EXPECT_TRUE(IsSheet(shared / c.sheet));
    }
    EXPECT_EQ(ReadFile(shared / "notes.txt"), Notes);
    EXPECT_EQ(ReadFile(victim / "notes.txt"), Notes);
    EXPECT_EQ(ReadFile(victim / "older.pdf"), "%PDF-older");
    EXPECT_TRUE(fs::is_empty(victim / "sheets"));
    EXPECT_TRUE(fs::is_symlink(shared / "sheet.svg.link"));
    EXPECT_EQ(FilesIn(shared), (std::vector<std::string>{"chain.svg", "dir.png", "notes.txt", "sheet.pdf", "sheet.png",
                                                         "sheet.svg", "sheet.svg.link"}));
    EXPECT_EQ(FilesIn(victim), (std::vector<std::string>{"notes.txt", "older.pdf", "sheets"}));
}

// A dangling link creates nothing where it points; a link among the
// directories of the name is the caller's own way there and is followed.
TEST(PasmirCalcSave, ADanglingLinkCreatesNoTargetAndADirectoryLinkLeadsThere) {
    TempDir dir;
    fs::create_directory(dir.Path() / "real");
    fs::create_symlink(dir.Path() / "planted.png", dir.Path() / "sheet.png");
    fs::create_symlink("real", dir.Path() / "via");
    const ProcessResult dangling = Output(dir.Path() / "sheet.png");
    EXPECT_EQ(dangling.ExitStatus, 0) << dangling.Err;
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir.Path() / "planted.png")));
    EXPECT_TRUE(IsSheet(dir.Path() / "sheet.png"));

    const ProcessResult through = Output(dir.Path() / "via" / "s.svg");
    EXPECT_EQ(through.ExitStatus, 0) << through.Err;
    EXPECT_TRUE(IsSheet(dir.Path() / "real" / "s.svg"));
    EXPECT_EQ(FilesIn(dir.Path()), (std::vector<std::string>{"real", "sheet.png", "via"}));
}

// A file that is replaced keeps its permissions; a new one gets the umask's.
TEST(PasmirCalcSave, ReplacedFileKeepsItsPermissions) {
    TempDir dir;
    const fs::path older = dir.Path() / "older.svg";
    WriteFile(older, "older");
    ASSERT_EQ(::chmod(older.c_str(), 0604), 0);
    ASSERT_EQ(Output(older).ExitStatus, 0);
    struct stat info {};
    ASSERT_EQ(::stat(older.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0604u);

    const mode_t umask = ::umask(022);
    const fs::path fresh = dir.Path() / "new.svg";
    ASSERT_EQ(Output(fresh).ExitStatus, 0);
    ::umask(umask);
    ASSERT_EQ(::stat(fresh.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644u);
}

#ifdef PASMIR_FAILING_SYNC_SHIM
// The disk reports that it could not keep the file, or the rename: status 1, a
// message naming the file and why, the older file as it was (or none), and no
// temporary file left.
TEST(PasmirCalcSave, AFailedSyncIsAFailedWrite) {
    struct Case {
        const char* fails;
        const char* why;
        bool older;
    };
    for (const Case& c : {Case{"file", "cannot sync it to the disk: Input/output error", true},
                          Case{"file", "cannot sync it to the disk: Input/output error", false},
                          Case{"directory", "cannot sync its directory to the disk: Input/output error", true},
                          Case{"directory", "cannot sync its directory to the disk: Input/output error", false}}) {
        SCOPED_TRACE(std::string(c.fails) + (c.older ? ", an older file" : ", no older file"));
        TempDir dir;
        const fs::path path = dir.Path() / "sheet.pdf";
        if (c.older) WriteFile(path, "older sheet");
        const ProcessResult r =
            Output(path, {{"LD_PRELOAD", PASMIR_FAILING_SYNC_SHIM}, {"PASMIR_SHIM_FAIL_SYNC", c.fails}});
        EXPECT_EQ(r.ExitStatus, 1);
        EXPECT_EQ(r.Err, "pasmir-calc: cannot write " + path.string() + ": " + c.why + "\n");
        if (c.older) {
            EXPECT_EQ(ReadFile(path), "older sheet");
            EXPECT_EQ(FilesIn(dir.Path()), std::vector<std::string>{"sheet.pdf"});
        } else {
            EXPECT_TRUE(fs::is_empty(dir.Path()));
        }
    }
}

// A link of the name through a failed sync: the link stays as it was too.
TEST(PasmirCalcSave, AFailedSyncKeepsALinkOfTheName) {
    TempDir dir;
    WriteFile(dir.Path() / "notes.txt", Notes);
    fs::create_symlink("notes.txt", dir.Path() / "sheet.svg");
    for (const char* fails : {"file", "directory"}) {
        SCOPED_TRACE(fails);
        const ProcessResult r = Output(dir.Path() / "sheet.svg",
                                       {{"LD_PRELOAD", PASMIR_FAILING_SYNC_SHIM}, {"PASMIR_SHIM_FAIL_SYNC", fails}});
        EXPECT_EQ(r.ExitStatus, 1);
        ASSERT_TRUE(fs::is_symlink(dir.Path() / "sheet.svg"));
        EXPECT_EQ(fs::read_symlink(dir.Path() / "sheet.svg"), "notes.txt");
        EXPECT_EQ(ReadFile(dir.Path() / "notes.txt"), Notes);
        EXPECT_EQ(FilesIn(dir.Path()), (std::vector<std::string>{"notes.txt", "sheet.svg"}));
    }
}
#endif  // the sanitizer build has no shim: its run-time must be loaded first

}  // namespace
