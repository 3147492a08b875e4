#pragma once
// Typed-record file input: a file is bound to a path once, then opened, read one
// fixed-size record at a time and closed. Every failure of the file (it cannot
// be opened, it ends early, it is damaged) raises InOutError with the error
// number of IoErrorCode and its text; a caller's own mistake raises something
// else: Reset(0) std::invalid_argument, Skip of records not read std::logic_error.
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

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
}  // namespace IoErrorCode

// Far beyond any sound data file (the tolerance file has 661,248 bytes); a larger
// file is refused rather than scanned for seconds.
inline constexpr std::uint64_t MaxRecordFileSize = 64u * 1024 * 1024;

// The process-wide mode in which existing files are opened; each front end sets
// ReadOnly before it binds the data files.
enum class FileOpenMode : std::uint8_t { ReadOnly = 0, WriteOnly = 1, ReadWrite = 2 };
extern FileOpenMode FileMode;  // ReadWrite at program start

class RecordFile {
public:
    RecordFile() = default;
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;
    ~RecordFile();

    void Assign(const std::string& path);  // records the path; a file still open is closed
    const std::string& Path() const { return path_; }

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
    bool IsOpen() const { return fd_ >= 0; }
    // Closes the file and raises "Invalid record in <file name>": the record just
    // read holds values that no sound file holds.
    [[noreturn]] void RefuseInvalidRecord();

private:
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
};
