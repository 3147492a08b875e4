// The typed-record file layer: record-by-record reading through its buffer, the
// end-of-file test, and the program's file error numbers for what the system reports.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <string>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <fcntl.h>
#include <vector>

#include "engine/record_file.h"
#include "support/fixture_files.h"

namespace fs = std::filesystem;

namespace {

// Record i of size n: every byte tells the record and its position apart.
std::vector<std::uint8_t> NumberedRecords(std::size_t count, std::size_t size) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < count; ++i)
        for (std::size_t j = 0; j < size; ++j) bytes.push_back(static_cast<std::uint8_t>(i * 7 + j * 13 + (i >> 8)));
    return bytes;
}

class RecordFileTest : public ::testing::Test {
protected:
    void SetUp() override { savedMode_ = FileMode; }
    void TearDown() override { FileMode = savedMode_; }

    // The error number a Reset of `path` raises, 0 when it opens.
    static int ResetError(const std::string& path, std::size_t recordSize = 16) {
        RecordFile file;
        file.Assign(path);
        const int code = InOutErrorOf([&] { file.Reset(recordSize); });
        EXPECT_EQ(file.IsOpen(), code == 0);
        return code;
    }

    TempDir dir_;

private:
    FileOpenMode savedMode_ = FileOpenMode::ReadWrite;
};

TEST(InOutErrorText, TextsOfTheRunTimeLibrary) {
    EXPECT_EQ(InOutError::TextFor(IoErrorCode::FileNotFound), "File not found");
    EXPECT_EQ(InOutError::TextFor(IoErrorCode::InvalidFilename), "Invalid filename");
    EXPECT_EQ(InOutError::TextFor(IoErrorCode::TooManyOpenFiles), "Too many open files");
    EXPECT_EQ(InOutError::TextFor(IoErrorCode::AccessDenied), "File access denied");
    EXPECT_EQ(InOutError::TextFor(IoErrorCode::ReadBeyondEnd), "Read beyond end of file");
    EXPECT_EQ(InOutError::TextFor(40), "I/O error 40");
    EXPECT_EQ(InOutError::TextFor(13), "I/O error 13");
    // Reading a file that is not open has no text of its own.
    EXPECT_EQ(InOutError::TextFor(IoErrorCode::FileNotOpen), "I/O error 103");
}

TEST(InOutErrorText, DamagedFileTextsNameTheFile) {
    EXPECT_EQ(InOutError::TextFor(IoErrorCode::InvalidRecord, "pasmir.dan"), "Invalid record in pasmir.dan");
    EXPECT_EQ(InOutError::TextFor(IoErrorCode::InvalidRecord, "t_ogolne.dan"), "Invalid record in t_ogolne.dan");
    EXPECT_EQ(InOutError::TextFor(IoErrorCode::FileTooLarge, "pasmir.dan"), "Invalid size of pasmir.dan (over 64 MiB)");
}

TEST(FileModeAtStart, IsReadWriteUntilAFrontEndChoosesReadOnly) { EXPECT_EQ(FileMode, FileOpenMode::ReadWrite); }

// Record sizes and counts that put records across the buffer's refill boundary.
TEST_F(RecordFileTest, ReadsEveryRecordInOrderThenReportsTheEnd) {
    for (std::size_t size : {std::size_t{12}, std::size_t{16}}) {
        const std::size_t count = 70000;  // well beyond one buffer for both sizes
        const auto bytes = NumberedRecords(count, size);
        const std::string path = dir_.File("records-" + std::to_string(size));
        WriteBytes(path, bytes);

        RecordFile file;
        file.Assign(path);
        file.Reset(size);
        std::vector<std::uint8_t> record(size);
        for (std::size_t i = 0; i < count; ++i) {
            ASSERT_FALSE(file.Eof()) << "record " << i;
            file.Read(record.data());
            ASSERT_TRUE(std::equal(record.begin(), record.end(), bytes.begin() + i * size)) << "record " << i;
        }
        EXPECT_TRUE(file.Eof());
        EXPECT_EQ(InOutErrorOf([&] { file.Read(record.data()); }), IoErrorCode::ReadBeyondEnd)
            << "read past the last record";
        file.Close();
    }
}

struct TailCase {
    const char* name;
    std::size_t wholeRecords;
    std::size_t tailBytes;
};

class IncompleteTail : public RecordFileTest, public ::testing::WithParamInterface<TailCase> {};

TEST_P(IncompleteTail, IsNotTheEndButCannotBeRead) {
    const TailCase& c = GetParam();
    auto bytes = NumberedRecords(c.wholeRecords, 16);
    bytes.resize(bytes.size() + c.tailBytes, 0xAB);
    const std::string path = dir_.File("tail");
    WriteBytes(path, bytes);

    RecordFile file;
    file.Assign(path);
    file.Reset(16);
    std::uint8_t record[16];
    for (std::size_t i = 0; i < c.wholeRecords; ++i) file.Read(record);
    std::uint8_t untouched[16];
    std::fill(std::begin(untouched), std::end(untouched), 0x5A);
    std::copy(std::begin(untouched), std::end(untouched), record);

    // Only a file that ends with a whole record is at its end; a tail is
    // still there to be read, and reading it fails.
    EXPECT_EQ(file.Eof(), c.tailBytes == 0);
    EXPECT_EQ(InOutErrorOf([&] { file.Read(record); }), IoErrorCode::ReadBeyondEnd)
        << "an incomplete record was read";
    EXPECT_TRUE(std::equal(std::begin(record), std::end(record), std::begin(untouched)));
    // It stays open after the failure and a second read fails the same way.
    EXPECT_TRUE(file.IsOpen());
    EXPECT_THROW(file.Read(record), InOutError);
}

INSTANTIATE_TEST_SUITE_P(Tails, IncompleteTail,
                         ::testing::Values(TailCase{"empty", 0, 0}, TailCase{"only_a_tail", 0, 15},
                                           TailCase{"one_byte_after_records", 3, 1},
                                           TailCase{"fifteen_bytes_after_records", 3, 15},
                                           TailCase{"tail_across_the_buffer", 16384, 9}),
                         [](const auto& info) { return std::string(info.param.name); });

// Looking at buffered records in place: whole records only, in order, and
// mixed freely with Read.
TEST_F(RecordFileTest, PeekedRecordsAreTheNextOnesAndSkipCountsThemRead) {
    const std::size_t count = 30000;
    auto bytes = NumberedRecords(count, 12);
    bytes.resize(bytes.size() + 5, 0xEE);
    const std::string path = dir_.File("peek");
    WriteBytes(path, bytes);
    RecordFile file;
    file.Assign(path);
    file.Reset(12);
    std::uint8_t record[12];
    file.Read(record);
    std::size_t next = 1;
    while (next < count) {
        const auto records = file.PeekRecords();
        ASSERT_FALSE(records.empty());
        ASSERT_EQ(records.size() % 12, 0u);
        ASSERT_TRUE(std::equal(records.begin(), records.end(), bytes.begin() + next * 12));
        const std::size_t n = records.size() / 12;
        EXPECT_THROW(file.Skip(n + 1), std::logic_error);
        file.Skip(n - 1);
        file.Read(record);  // the last of them
        ASSERT_TRUE(std::equal(std::begin(record), std::end(record), bytes.begin() + (next + n - 1) * 12));
        next += n;
    }
    EXPECT_EQ(next, count);
    EXPECT_FALSE(file.Eof());  // the five bytes of the incomplete tail
    EXPECT_EQ(InOutErrorOf([&] { (void)file.PeekRecords(); }), IoErrorCode::ReadBeyondEnd)
        << "an incomplete record was offered";
}

TEST_F(RecordFileTest, ResetAfterAFailedReadStartsAgainAtTheFirstRecord) {
    const auto bytes = NumberedRecords(2, 16);
    const std::string path = dir_.File("two");
    WriteBytes(path, bytes);
    RecordFile file;
    file.Assign(path);
    file.Reset(16);
    std::uint8_t record[16];
    file.Read(record);
    file.Read(record);
    EXPECT_THROW(file.Read(record), InOutError);
    ASSERT_TRUE(file.IsOpen());

    file.Reset(16);
    file.Read(record);
    EXPECT_TRUE(std::equal(std::begin(record), std::end(record), bytes.begin()));
}

TEST_F(RecordFileTest, ANewResetSeesTheFileAsItIsNow) {
    const std::string path = dir_.File("changing");
    WriteBytes(path, NumberedRecords(1, 12));
    RecordFile file;
    file.Assign(path);
    file.Reset(12);
    std::uint8_t record[12];
    file.Read(record);
    file.Close();

    const std::vector<std::uint8_t> replaced(12, 0x42);
    fs::remove(path);
    WriteBytes(path, replaced);
    file.Reset(12);
    file.Read(record);
    EXPECT_TRUE(std::equal(std::begin(record), std::end(record), replaced.begin()));
    file.Close();

    fs::remove(path);
    EXPECT_EQ(InOutErrorOf([&] { file.Reset(12); }), IoErrorCode::FileNotFound) << "a deleted file opened";
}

TEST_F(RecordFileTest, CloseTwiceAndReadingAClosedFile) {
    const std::string path = dir_.File("one");
    WriteBytes(path, NumberedRecords(1, 16));
    RecordFile file;
    file.Assign(path);
    EXPECT_FALSE(file.IsOpen());
    file.Close();
    file.Reset(16);
    file.Close();
    file.Close();
    EXPECT_FALSE(file.IsOpen());
    std::uint8_t record[16];
    EXPECT_EQ(InOutErrorOf([&] { file.Read(record); }), IoErrorCode::FileNotOpen) << "read from a closed file";
}

// The descriptors of this process that are open on `path`.
std::vector<int> DescriptorsOn(const std::string& path) {
    std::vector<int> found;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        const fs::path target = fs::read_symlink(entry.path(), error);
        if (!error && target == fs::path(path)) found.push_back(std::stoi(entry.path().filename().string()));
    }
    return found;
}

TEST_F(RecordFileTest, DoesNotLeakItsDescriptorIntoChildPrograms) {
    const std::string path = dir_.File("one");
    WriteBytes(path, NumberedRecords(1, 16));
    RecordFile file;
    file.Assign(path);
    file.Reset(16);
    const std::vector<int> open = DescriptorsOn(path);
    ASSERT_EQ(open.size(), 1u) << "the file is open once, nothing else is left open on it";
    const int flags = ::fcntl(open[0], F_GETFD);
    ASSERT_NE(flags, -1);
    EXPECT_TRUE(flags & FD_CLOEXEC);
    file.Close();
    EXPECT_TRUE(DescriptorsOn(path).empty());
}

// A file far larger than any data file is refused at once, as a damaged one,
// before a byte of it is read; one of exactly the limit still opens.
TEST_F(RecordFileTest, FileBeyondTheSizeLimitIsRefusedWhenOpened) {
    const std::string path = dir_.File("huge.dan");
    WriteBytes(path, NumberedRecords(1, 16));
    fs::resize_file(path, MaxRecordFileSize);  // sparse: no disk space taken
    EXPECT_EQ(ResetError(path), 0);
    fs::resize_file(path, MaxRecordFileSize + 1);
    RecordFile file;
    file.Assign(path);
    EXPECT_EQ(InOutErrorOf([&] { file.Reset(16); }, "huge.dan"), IoErrorCode::FileTooLarge);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_TRUE(DescriptorsOn(path).empty());
    fs::resize_file(path, std::uint64_t{8} << 30);  // 8 GiB
    EXPECT_EQ(InOutErrorOf([&] { file.Reset(16); }, "huge.dan"), IoErrorCode::FileTooLarge);
}

// A file that grows while it is read is not read beyond the limit either.
TEST_F(RecordFileTest, FileGrowingBeyondTheSizeLimitWhileReadIsRefused) {
    const std::string path = dir_.File("growing.dan");
    WriteBytes(path, NumberedRecords(2, 16));
    RecordFile file;
    file.Assign(path);
    file.Reset(16);
    fs::resize_file(path, MaxRecordFileSize + 16);
    std::uint8_t record[16];
    std::uint64_t read = 0;
    const int code = InOutErrorOf(
        [&] {
            for (;;) {
                file.Read(record);
                ++read;
            }
        },
        "growing.dan");
    EXPECT_EQ(code, IoErrorCode::FileTooLarge);
    EXPECT_LE(read * 16, MaxRecordFileSize);
}

// Anything but a regular file is refused without being opened: a FIFO sees no
// open (it would wake a writer waiting for a reader), and a device such as the
// terminal multiplexer is never opened either.
TEST_F(RecordFileTest, SpecialFilesAreRefusedWithoutBeingOpened) {
    FileMode = FileOpenMode::ReadOnly;
    const std::string fifo = dir_.File("fifo.dan");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, fifo.c_str(), IN_OPEN), 0);
    EXPECT_EQ(ResetError(fifo), IoErrorCode::AccessDenied);
    char events[4096];
    EXPECT_EQ(::read(watch, events, sizeof events), -1) << "the FIFO was opened";
    // The watch itself works: a real open is seen.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_GT(::read(watch, events, sizeof events), 0);
    ::close(reader);
    ::close(watch);

    for (const char* device : {"/dev/ptmx", "/dev/null", "/dev/zero"}) {
        const std::string link = dir_.File(std::string("device-") + (device + 5));
        fs::create_symlink(device, link);
        EXPECT_EQ(ResetError(link), IoErrorCode::AccessDenied) << device;
    }
}

TEST_F(RecordFileTest, ErrorsOfOpening) {
    FileMode = FileOpenMode::ReadOnly;
    const std::string existing = dir_.File("existing");
    WriteBytes(existing, NumberedRecords(1, 16));
    fs::create_directory(dir_.Path() / "subdir");
    fs::create_symlink(dir_.File("loop-b"), dir_.File("loop-a"));
    fs::create_symlink(dir_.File("loop-a"), dir_.File("loop-b"));
    ASSERT_EQ(::mkfifo(dir_.File("fifo").c_str(), 0600), 0);

    const struct {
        std::string path;
        int code;
    } cases[] = {
        {existing, 0},
        {dir_.File("missing.dan"), IoErrorCode::FileNotFound},
        {dir_.File("no-such-dir/pasmir.dan"), IoErrorCode::InvalidFilename},
        {dir_.File("no-such-dir/deeper/pasmir.dan"), IoErrorCode::InvalidFilename},
        {existing + "/pasmir.dan", IoErrorCode::InvalidFilename},
        {dir_.File(std::string(300, 'x')), IoErrorCode::InvalidFilename},
        {"", IoErrorCode::InvalidFilename},
        {dir_.File("subdir"), IoErrorCode::AccessDenied},
        {dir_.File("subdir") + "/", IoErrorCode::AccessDenied},
        {dir_.File("fifo"), IoErrorCode::AccessDenied},  // would block or never end
        {dir_.File("loop-a"), IoErrorCode::AccessDenied},  // no file at the end of the links
    };
    for (const auto& c : cases) EXPECT_EQ(ResetError(c.path), c.code) << c.path;

    RecordFile loop;
    loop.Assign(dir_.File("loop-a"));
    EXPECT_EQ(InOutErrorOf([&] { loop.Reset(16); }), IoErrorCode::AccessDenied);
    EXPECT_EQ(InOutError::TextFor(ELOOP), "I/O error " + std::to_string(ELOOP));
}

TEST_F(RecordFileTest, ADirectoryIsRefusedInEveryMode) {
    fs::create_directory(dir_.Path() / "subdir");
    for (FileOpenMode mode : {FileOpenMode::ReadOnly, FileOpenMode::ReadWrite}) {
        FileMode = mode;
        EXPECT_EQ(ResetError(dir_.File("subdir")), IoErrorCode::AccessDenied) << static_cast<int>(mode);
    }
}

TEST_F(RecordFileTest, UnreadableFileIsAccessDenied) {
    const std::string path = dir_.File("locked");
    WriteBytes(path, NumberedRecords(1, 16));
    fs::permissions(path, fs::perms::none);
    FileMode = FileOpenMode::ReadOnly;
    OrdinaryUserFileAccess asUser;
    EXPECT_EQ(ResetError(path), IoErrorCode::AccessDenied);
}

// The platform opens existing files for reading and writing until start-up
// switches to read-only, so a read-only data file needs that switch.
TEST_F(RecordFileTest, AReadOnlyFileOpensOnlyInReadOnlyMode) {
    const std::string path = dir_.File("readonly");
    WriteBytes(path, NumberedRecords(1, 16));
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    FileMode = FileOpenMode::ReadOnly;
    OrdinaryUserFileAccess asUser;
    EXPECT_EQ(ResetError(path), 0);
    FileMode = FileOpenMode::ReadWrite;
    EXPECT_EQ(ResetError(path), IoErrorCode::AccessDenied);
}

TEST_F(RecordFileTest, TooManyOpenFiles) {
    const std::string path = dir_.File("one");
    WriteBytes(path, NumberedRecords(1, 16));
    FileMode = FileOpenMode::ReadOnly;

    // Raise the error once while descriptors are free: the first check of an
    // exception's type by UndefinedBehaviorSanitizer needs a descriptor itself.
    ASSERT_EQ(ResetError(dir_.File("absent")), IoErrorCode::FileNotFound);

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit low = saved;
    low.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
    std::vector<int> filler;
    for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) filler.push_back(fd);
    const int error = errno;
    const int code = ResetError(path);
    for (int fd : filler) ::close(fd);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &saved), 0);

    ASSERT_EQ(error, EMFILE);
    EXPECT_EQ(code, IoErrorCode::TooManyOpenFiles);
}

}  // namespace
