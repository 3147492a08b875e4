#pragma once
// Typed-record file input: a file is bound to a path once, then opened, read one
// fixed-size record at a time and closed. Every failure of the file (it cannot
// be opened, it ends early, it is damaged) raises InOutError with the error
// number of IoErrorCode and its text; a caller's own mistake raises something
// else: Reset(0) std::invalid_argument, Skip of records not read std::logic_error.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/types.h>
#include <vector>

#include "engine/record_index.h"
#include "engine/sha256.h"

class InOutError : public std::runtime_error {
public:
    InOutError(int code, const std::string& message);
    int ErrorCode() const { return code_; }
    // The text for an error number: "File not found", ..., "I/O error %d". The
    // texts of a damaged data file name the file, by the base name given.
    static std::string TextFor(int code, std::string_view fileName = {});

private:
    int code_;
};

// This program's numbers for the failures of a file, the numbers its error
// boxes have always shown: 2 to 5 for a file that cannot be opened, 100 for
// reading past the end, 103 for reading a file that is not open. They are not
// errno values: an operating-system error with no number here is reported with
// its errno as "I/O error N" (so 5 can also be EIO).
namespace IoErrorCode {
inline constexpr int FileNotFound = 2;
inline constexpr int InvalidFilename = 3;
inline constexpr int TooManyOpenFiles = 4;
inline constexpr int AccessDenied = 5;
inline constexpr int ReadBeyondEnd = 100;
inline constexpr int FileNotOpen = 103;
// This program's own numbers for a data file that opens and reads but is
// damaged; they lie beyond every operating-system error number.
inline constexpr int InvalidRecord = 1001;  // a matched record holds values no sound file holds
inline constexpr int FileTooLarge = 1002;   // larger than MaxRecordFileSize
inline constexpr int WrongSize = 1003;      // not the length of the file the build made
inline constexpr int InvalidData = 1004;    // that length, but not the bytes the build made
}  // namespace IoErrorCode

// What a data file must hold, byte for byte: the length and the SHA-256 digest
// of the file the build made, with the digest of each of its blocks and where
// the first record of each key lies in it (engine/record_index.h).
struct ExpectedContent {
    std::uint64_t Size = 0;
    Sha256Digest Digest{};
    std::span<const Sha256Digest> BlockDigests;
    RecordIndex Index;
};

// How much of a file with an expected content is read: all of it, checked
// against its digest, at its first lookup (a program that goes on to make many
// lookups), or only the blocks its lookups reach, each checked against the
// digest of that block as it is read (a program that makes one or two lookups
// and ends: reading and checking the whole file would cost it more than the
// rest of its run). Either way no figure comes from a byte the build did not
// write; reading in blocks finds damage only in the blocks it reads.
enum class DataReading : std::uint8_t { WholeFile, LookedUpBlocks };

// A file as it was read at one moment: read whole, or block by block as its
// lookups reach them. Lookups find the first record of a key through the
// build's index of a file checked to be the build's, otherwise (a test's own
// small file) by reading the records in turn.
class RecordSnapshot {
public:
    // A whole file, read; `index` describes it when it was checked to be the
    // build's file of that name.
    RecordSnapshot(std::unique_ptr<std::uint8_t[]> bytes, std::size_t size, const RecordIndex& index = {},
                   std::string_view fileName = {});
    // The file open as `fd` (which it takes over), of the expected length,
    // read by blocks: each one the first time it is needed, and refused as
    // "Invalid data in <name>" unless it is the block the build made.
    RecordSnapshot(int fd, const ExpectedContent& content, std::string_view fileName);
    ~RecordSnapshot();
    RecordSnapshot(const RecordSnapshot&) = delete;
    RecordSnapshot& operator=(const RecordSnapshot&) = delete;

    std::size_t Size() const { return size_; }
    bool ReadWhole() const { return fd_ < 0; }
    // The `length` bytes at `offset` (within Size()), read and checked first
    // where they have not been yet.
    std::span<const std::uint8_t> Bytes(std::size_t offset, std::size_t length) const;
    // The position of the first whole record of `recordSize` bytes whose key,
    // as `keyOf` gives it, is `key`.
    std::optional<std::size_t> FirstWithKey(std::uint64_t key, RecordKeyFunction keyOf, std::size_t recordSize) const;

private:
    void ReadBlocks(std::size_t first, std::size_t last) const;

    std::unique_ptr<std::uint8_t[]> bytes_;
    std::size_t size_;
    RecordIndex builtIndex_;
    // Read by blocks: the file and the digests of its blocks; blockRead_ tells
    // which of them bytes_ holds.
    int fd_ = -1;
    std::span<const Sha256Digest> blockDigests_;
    std::string fileName_;
    mutable std::vector<bool> blockRead_;
};

// While one lives, each data file is read in one version only: the first lookup
// of a file in the scope takes its current contents, and every later lookup of
// it in the scope uses those again, whatever happens to the file meanwhile. A
// computation (RunCompute: both sides of a fit) holds one, so no result mixes
// two versions of a file; a search reads the file once and needs none. A batch
// holds one around the lines of each read of its input (core/data_binding.h),
// so that the file is stated, and the thread's credentials probed, once for
// them instead of once a lookup. Scopes nest; the outermost one counts.
// A scope belongs to the thread that made it, and a RecordFile to one thread
// at a time: threads that compute at once each read their own RecordFiles.
class DataSnapshotScope {
public:
    DataSnapshotScope();
    ~DataSnapshotScope();
    DataSnapshotScope(const DataSnapshotScope&) = delete;
    DataSnapshotScope& operator=(const DataSnapshotScope&) = delete;
};

// Far beyond any sound data file (the tolerance file has 661,248 bytes); a larger
// file is refused rather than scanned for seconds.
inline constexpr std::uint64_t MaxRecordFileSize = 64u * 1024 * 1024;

// The process-wide mode in which existing files are opened; each front end sets
// ReadOnly before it binds the data files.
enum class FileOpenMode : std::uint8_t { ReadOnly = 0, WriteOnly = 1, ReadWrite = 2 };
extern FileOpenMode FileMode;  // ReadWrite at program start

// A file is read either from the disk as it stands (Reset) or from a copy of it
// in memory (OpenSnapshot), which is read once and kept until the file changes.
// Both read the same records and fail with the same errors.
class RecordFile {
public:
    RecordFile() = default;
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;
    ~RecordFile();

    // Records the path; a file still open is closed, the copy in memory and the
    // expected content are forgotten.
    void Assign(const std::string& path);
    const std::string& Path() const { return path_; }
    // From now on the file is refused unless it holds exactly `content`: a file
    // of another length as "Invalid size of <name>", one of other bytes as
    // "Invalid data in <name>". Checked whenever the file is read into memory,
    // which is at its first lookup and again only when it has changed; read
    // whole or by blocks as `reading` says.
    void Expect(const ExpectedContent& content, DataReading reading = DataReading::WholeFile);

    // Opens for reading at the first record; a file still open is closed first.
    // Anything but a regular file is refused without being opened, and so is a
    // file larger than MaxRecordFileSize.
    void Reset(std::size_t recordSize);
    // Reads exactly one record into `record` (recordSize bytes) or raises
    // "Read beyond end of file" when fewer bytes are left.
    void Read(void* record);
    // The records that follow, as many whole ones as are buffered: at least one
    // (the buffer is refilled when none is; raises as Read does when none is
    // left). They stay valid until the next read, Reset or Close; Skip(n) then
    // counts the first n of them as read. A scan of a large file looks at its
    // records where they lie instead of copying each one out.
    std::span<const std::uint8_t> PeekRecords();
    void Skip(std::size_t count);
    // True when nothing is left to read; an incomplete tail is not the end, and
    // reading it raises "Read beyond end of file".
    bool Eof() const;
    void Close();
    bool IsOpen() const { return fd_ >= 0 || reading_ != nullptr; }

    // Opens the file for reading at its first record, as Reset does, but on its
    // copy in memory: the file is read the first time (whole, or by blocks as
    // Expect says), and again only when its identity (device, inode, size,
    // modification and change times) or the way it is opened (the open mode,
    // this thread's file-system user and group) differs, or when it had changed
    // too recently to be told apart from a change made in the same clock tick. Fails as Reset does, and as the
    // expected content says. Read, PeekRecords, Skip and Eof then read the copy.
    const RecordSnapshot& OpenSnapshot(std::size_t recordSize);
    // Closes the file and raises "Invalid record in <file name>": the record just
    // read holds values that no sound file holds.
    [[noreturn]] void RefuseInvalidRecord();

private:
    // What the copy in memory was read from.
    struct FileKey {
        dev_t Device = 0;
        ino_t Inode = 0;
        off_t Size = 0;
        std::int64_t ModifiedNs = 0;
        std::int64_t ChangedNs = 0;
        FileOpenMode Mode = FileOpenMode::ReadWrite;
        uid_t FsUser = 0;
        gid_t FsGroup = 0;
        bool operator==(const FileKey&) const = default;
    };
    // What the copy would be read from now, for a file stated as `info`.
    static FileKey KeyOfFile(const struct stat& info);
    // Makes copy_ the file's current contents, reading it when needed.
    void RefreshCopy();
    // Reads the file whole and checks it against the expected content.
    void ReadCopy();
    // Reads ahead until a whole record is buffered or the file ends. The end-of-file
    // test needs it too, hence const with mutable buffer state.
    void Refill() const;
    // Makes sure a whole record is buffered, raising when the file is not open
    // or no whole record is left.
    void FillForNextRecord();

    std::string path_;
    int fd_ = -1;
    std::size_t recordSize_ = 0;
    mutable std::vector<std::uint8_t> buffer_;
    mutable std::size_t bufferPos_ = 0;
    mutable std::size_t bufferLen_ = 0;
    mutable bool atEnd_ = false;  // the operating system has nothing more to give
    mutable std::uint64_t bytesRead_ = 0;  // a file that grows while it is read stays bounded

    std::optional<ExpectedContent> expected_;
    DataReading expectedReading_ = DataReading::WholeFile;
    std::unique_ptr<RecordSnapshot> copy_;
    FileKey copyKey_{};
    bool copyRecent_ = false;          // changed within the last moments: read again next time
    std::uint64_t copyScope_ = 0;      // the DataSnapshotScope that holds it, if any
    const RecordSnapshot* reading_ = nullptr;  // open on the copy
    std::optional<InOutError> pendingError_;   // the copy could not be read: the first read raises it
    std::size_t readingPos_ = 0;
};
