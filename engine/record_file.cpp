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

// An operating-system error without a run-time library text of its own keeps its
// number, even where that number is also one of the library's (EIO is 5).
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

// A failed open(2) as the run-time library reports it.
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
    // O_NONBLOCK only keeps a FIFO from hanging the open; such a file is refused below.
    return access | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
}

}  // namespace

InOutError::InOutError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}

std::string InOutError::TextFor(int code) {
    switch (code) {
        case IoErrorCode::FileNotFound: return "File not found";
        case IoErrorCode::InvalidFilename: return "Invalid filename";
        case IoErrorCode::TooManyOpenFiles: return "Too many open files";
        case IoErrorCode::AccessDenied: return "File access denied";
        case IoErrorCode::ReadBeyondEnd: return "Read beyond end of file";
        case IoErrorCode::FileNotOpen: return "File not open";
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

    int fd;
    do {
        fd = ::open(path_.c_str(), OpenFlags());
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) RaiseOpenError(errno, path_);

    // A directory, a FIFO or a device is no data file: a directory is refused as
    // the platform refuses it, and the others could block or never end.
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

    fd_ = fd;
    recordSize_ = recordSize;
    if (buffer_.size() < BufferSize || buffer_.size() < recordSize) buffer_.resize(std::max(BufferSize, recordSize));
    bufferPos_ = 0;
    bufferLen_ = 0;
    atEnd_ = false;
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
        }
    }
}

void RecordFile::FillForNextRecord() {
    // Reading a file that is not open is the run-time library's "File not open".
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

void RecordFile::Close() {
    if (fd_ < 0) return;
    // Nothing was written, so an error on close loses nothing.
    ::close(fd_);
    fd_ = -1;
    bufferPos_ = 0;
    bufferLen_ = 0;
    atEnd_ = false;
}
