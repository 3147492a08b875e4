#include "engine/record_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

FileOpenMode FileMode = FileOpenMode::ReadWrite;

namespace {

// Large enough that the whole tolerance file takes a handful of system calls.
constexpr std::size_t BufferSize = 256 * 1024;

[[noreturn]] void Raise(int code) { throw InOutError(code, InOutError::TextFor(code)); }

// An operating-system error without a number of IoErrorCode keeps its errno,
// even where that errno is also one of IoErrorCode's numbers (EIO is 5).
[[noreturn]] void RaiseSystemError(int error) { throw InOutError(error, "I/O error " + std::to_string(error)); }

// True when the directory that would hold `path` exists.
bool ParentDirectoryExists(const std::string& path) {
    std::string_view view(path);
    while (view.size() > 1 && view.back() == '/') view.remove_suffix(1);
    const auto slash = view.rfind('/');
    std::string parent;
    if (slash == std::string_view::npos) {
        parent = ".";
    } else if (slash == 0) {
        parent = "/";
    } else {
        parent = std::string(view.substr(0, slash));
    }
    struct stat info {};
    return ::stat(parent.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A failed open(2), in the numbers of IoErrorCode.
[[noreturn]] void RaiseOpenError(int error, const std::string& path) {
    switch (error) {
        case ENOENT:
            Raise(ParentDirectoryExists(path) ? IoErrorCode::FileNotFound : IoErrorCode::InvalidFilename);
        case ENOTDIR:
        case ENAMETOOLONG:
            Raise(IoErrorCode::InvalidFilename);
        case EMFILE:
        case ENFILE:
            Raise(IoErrorCode::TooManyOpenFiles);
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case ETXTBSY:
        case ELOOP:  // a symbolic link that loops cannot be followed to any file
            Raise(IoErrorCode::AccessDenied);
        default:
            RaiseSystemError(error);
    }
}

int OpenFlags() {
    int access = O_RDONLY;
    switch (FileMode) {
        case FileOpenMode::ReadOnly: access = O_RDONLY; break;
        case FileOpenMode::WriteOnly: access = O_WRONLY; break;
        case FileOpenMode::ReadWrite: access = O_RDWR; break;
    }
    // Only a checked regular file is opened with these; O_NOCTTY and O_NONBLOCK
    // still keep a special file swapped in meanwhile from taking the terminal or
    // hanging the open.
    return access | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
}

int OpenRetrying(const char* path, int flags) {
    int fd;
    do {
        fd = ::open(path, flags);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

std::string_view BaseName(std::string_view path) {
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

[[noreturn]] void RaiseTooLarge(const std::string& path) {
    throw InOutError(IoErrorCode::FileTooLarge, InOutError::TextFor(IoErrorCode::FileTooLarge, BaseName(path)));
}

// A directory, a FIFO or a device is no data file: a directory is refused as the
// platform refuses it, and the others could block, never end or act on being
// opened. Closes `fd` before it raises.
void CheckIsDataFile(int fd, const std::string& path) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        RaiseSystemError(error);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        Raise(IoErrorCode::AccessDenied);
    }
    if (static_cast<std::uint64_t>(info.st_size) > MaxRecordFileSize) {
        ::close(fd);
        RaiseTooLarge(path);
    }
}

// Opens the file that `path` names for reading. The name is first resolved
// without opening what it names (O_PATH): a device is never opened, so a
// /dev/ptmx in the file's place allocates no terminal and a tape is not rewound.
// Only a regular file is then opened, through that descriptor, so the file
// opened is the file checked.
int OpenDataFile(const std::string& path) {
    const int located = OpenRetrying(path.c_str(), O_PATH | O_CLOEXEC);
    if (located < 0) RaiseOpenError(errno, path);
    CheckIsDataFile(located, path);
    int fd = OpenRetrying(("/proc/self/fd/" + std::to_string(located)).c_str(), OpenFlags());
    int error = errno;
    struct stat proc {};
    const bool withoutProc = fd < 0 && ::stat("/proc/self/fd", &proc) != 0;
    ::close(located);
    if (withoutProc) {
        // No /proc: open by name and check again what was opened.
        fd = OpenRetrying(path.c_str(), OpenFlags());
        error = errno;
        if (fd >= 0) CheckIsDataFile(fd, path);
    }
    if (fd < 0) RaiseOpenError(error, path);
    return fd;
}

}  // namespace

InOutError::InOutError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}

std::string InOutError::TextFor(int code, std::string_view fileName) {
    switch (code) {
        case IoErrorCode::FileNotFound: return "File not found";
        case IoErrorCode::InvalidFilename: return "Invalid filename";
        case IoErrorCode::TooManyOpenFiles: return "Too many open files";
        case IoErrorCode::AccessDenied: return "File access denied";
        case IoErrorCode::ReadBeyondEnd: return "Read beyond end of file";
        case IoErrorCode::InvalidRecord: return "Invalid record in " + std::string(fileName);
        case IoErrorCode::FileTooLarge:
            return "Invalid size of " + std::string(fileName) + " (over " + std::to_string(MaxRecordFileSize >> 20) +
                   " MiB)";
        default: return "I/O error " + std::to_string(code);
    }
}

RecordFile::~RecordFile() { Close(); }

void RecordFile::Assign(const std::string& path) {
    Close();
    path_ = path;
}

void RecordFile::Reset(std::size_t recordSize) {
    // A file left open by an earlier failed read starts again from its first record.
    Close();
    if (path_.empty()) Raise(IoErrorCode::InvalidFilename);
    if (recordSize == 0) throw std::invalid_argument("record size 0");

    const int fd = OpenDataFile(path_);
    fd_ = fd;
    recordSize_ = recordSize;
    if (buffer_.size() < BufferSize || buffer_.size() < recordSize) buffer_.resize(std::max(BufferSize, recordSize));
    bufferPos_ = 0;
    bufferLen_ = 0;
    atEnd_ = false;
    bytesRead_ = 0;
}

void RecordFile::Refill() const {
    // Keep the incomplete record at the front, then read behind it.
    if (bufferPos_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + bufferPos_, bufferLen_ - bufferPos_);
        bufferLen_ -= bufferPos_;
        bufferPos_ = 0;
    }
    while (!atEnd_ && bufferLen_ < recordSize_) {
        const ssize_t got = ::read(fd_, buffer_.data() + bufferLen_, buffer_.size() - bufferLen_);
        if (got < 0) {
            const int error = errno;
            if (error == EINTR) continue;
            if (error == EISDIR) Raise(IoErrorCode::AccessDenied);
            RaiseSystemError(error);
        }
        if (got == 0) {
            atEnd_ = true;
        } else {
            bufferLen_ += static_cast<std::size_t>(got);
            bytesRead_ += static_cast<std::uint64_t>(got);
            if (bytesRead_ > MaxRecordFileSize) RaiseTooLarge(path_);
        }
    }
}

void RecordFile::FillForNextRecord() {
    // Reading a file that is not open is error 103, which has no text of its own.
    if (fd_ < 0) Raise(IoErrorCode::FileNotOpen);
    if (bufferLen_ - bufferPos_ < recordSize_) Refill();
    if (bufferLen_ - bufferPos_ < recordSize_) Raise(IoErrorCode::ReadBeyondEnd);
}

void RecordFile::Read(void* record) {
    FillForNextRecord();
    std::memcpy(record, buffer_.data() + bufferPos_, recordSize_);
    bufferPos_ += recordSize_;
}

std::span<const std::uint8_t> RecordFile::PeekRecords() {
    FillForNextRecord();
    const std::size_t available = bufferLen_ - bufferPos_;
    return {buffer_.data() + bufferPos_, available - available % recordSize_};
}

void RecordFile::Skip(std::size_t count) {
    const std::size_t bytes = count * recordSize_;
    if (fd_ < 0 || bytes > bufferLen_ - bufferPos_) throw std::logic_error("skipping records that were not read");
    bufferPos_ += bytes;
}

// An incomplete last record still counts as a record to read, so a search that
// reaches it reports the damaged file instead of ending as if nothing were there.
bool RecordFile::Eof() const {
    if (fd_ < 0) Raise(IoErrorCode::FileNotOpen);
    if (bufferLen_ - bufferPos_ < recordSize_) Refill();
    return bufferLen_ == bufferPos_;
}

void RecordFile::RefuseInvalidRecord() {
    Close();
    throw InOutError(IoErrorCode::InvalidRecord,
                     InOutError::TextFor(IoErrorCode::InvalidRecord, BaseName(path_)));
}

void RecordFile::Close() {
    if (fd_ < 0) return;
    // Nothing was written, so an error on close loses nothing.
    ::close(fd_);
    fd_ = -1;
    bufferPos_ = 0;
    bufferLen_ = 0;
    atEnd_ = false;
}
