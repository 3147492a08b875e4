#include "engine/record_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <time.h>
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
        case IoErrorCode::WrongSize: return "Invalid size of " + std::string(fileName);
        case IoErrorCode::InvalidData: return "Invalid data in " + std::string(fileName);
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
    expected_.reset();
    copy_.reset();
}

void RecordFile::Expect(const ExpectedContent& content) {
    expected_ = content;
    copy_.reset();  // a copy read without the check is checked again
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
    if (reading_ != nullptr) {
        if (reading_->Bytes().size() - readingPos_ >= recordSize_) return;
        // As a read of the disk does, a read beyond the end leaves the file
        // open until the next Reset, OpenSnapshot or Close.
        if (fd_ < 0) {
            try {
                fd_ = OpenDataFile(path_);
            } catch (const InOutError&) {
                // Gone meanwhile: nothing to keep open, the read fails all the same.
            }
        }
        Raise(IoErrorCode::ReadBeyondEnd);
    }
    // Reading a file that is not open is error 103, which has no text of its own.
    if (fd_ < 0) Raise(IoErrorCode::FileNotOpen);
    if (bufferLen_ - bufferPos_ < recordSize_) Refill();
    if (bufferLen_ - bufferPos_ < recordSize_) Raise(IoErrorCode::ReadBeyondEnd);
}

void RecordFile::Read(void* record) {
    FillForNextRecord();
    if (reading_ != nullptr) {
        std::memcpy(record, reading_->Bytes().data() + readingPos_, recordSize_);
        readingPos_ += recordSize_;
        return;
    }
    std::memcpy(record, buffer_.data() + bufferPos_, recordSize_);
    bufferPos_ += recordSize_;
}

std::span<const std::uint8_t> RecordFile::PeekRecords() {
    FillForNextRecord();
    if (reading_ != nullptr) {
        const std::size_t available = reading_->Bytes().size() - readingPos_;
        return reading_->Bytes().subspan(readingPos_, available - available % recordSize_);
    }
    const std::size_t available = bufferLen_ - bufferPos_;
    return {buffer_.data() + bufferPos_, available - available % recordSize_};
}

void RecordFile::Skip(std::size_t count) {
    const std::size_t bytes = count * recordSize_;
    if (reading_ != nullptr) {
        if (bytes / recordSize_ != count || bytes > reading_->Bytes().size() - readingPos_)
            throw std::logic_error("skipping records that are not there");
        readingPos_ += bytes;
        return;
    }
    if (fd_ < 0 || bytes > bufferLen_ - bufferPos_) throw std::logic_error("skipping records that were not read");
    bufferPos_ += bytes;
}

// An incomplete last record still counts as a record to read, so a search that
// reaches it reports the damaged file instead of ending as if nothing were there.
bool RecordFile::Eof() const {
    if (reading_ != nullptr) return readingPos_ == reading_->Bytes().size();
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
    reading_ = nullptr;
    readingPos_ = 0;
    if (fd_ < 0) return;
    // Nothing was written, so an error on close loses nothing.
    ::close(fd_);
    fd_ = -1;
    bufferPos_ = 0;
    bufferLen_ = 0;
    atEnd_ = false;
}

// --- The copy in memory --------------------------------------------------------

namespace {

// The outermost DataSnapshotScope alive, numbered from 1; 0 when none is.
unsigned ScopeDepth = 0;
std::uint64_t ScopeCount = 0;
std::uint64_t ActiveScope() { return ScopeDepth > 0 ? ScopeCount : 0; }

std::int64_t Nanoseconds(const timespec& t) { return std::int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec; }

// A file's times come from a clock that ticks every few milliseconds, and on
// some file systems every second or two: a file changed within this long
// before it was read may change again with the same identity, so its copy is
// not trusted by identity alone.
constexpr std::int64_t RecentChangeNs = 3'000'000'000;

bool ChangedRecently(std::int64_t changedNs) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return changedNs > Nanoseconds(now) - RecentChangeNs;
}

// setfsuid and setfsgid with an invalid id change nothing and give the current one.
uid_t FileSystemUser() { return static_cast<uid_t>(::setfsuid(static_cast<uid_t>(-1))); }
gid_t FileSystemGroup() { return static_cast<gid_t>(::setfsgid(static_cast<gid_t>(-1))); }

// The whole of an open file, read to its end; `expectedSize` (from fstat) sizes
// the first read, so that a sound file takes one allocation and two reads.
// Nothing is zeroed first: every byte kept was read.
std::pair<std::unique_ptr<std::uint8_t[]>, std::size_t> ReadWhole(int fd, std::size_t expectedSize,
                                                                  const std::string& path) {
    std::size_t capacity = std::max<std::size_t>(expectedSize + 1, 4096);
    auto bytes = std::make_unique_for_overwrite<std::uint8_t[]>(capacity);
    std::size_t size = 0;
    for (;;) {
        if (size == capacity) {
            if (capacity > MaxRecordFileSize) {
                ::close(fd);
                RaiseTooLarge(path);
            }
            capacity *= 2;
            auto larger = std::make_unique_for_overwrite<std::uint8_t[]>(capacity);
            std::memcpy(larger.get(), bytes.get(), size);
            bytes = std::move(larger);
        }
        const ssize_t got = ::read(fd, bytes.get() + size, capacity - size);
        if (got < 0) {
            const int error = errno;
            if (error == EINTR) continue;
            ::close(fd);
            if (error == EISDIR) Raise(IoErrorCode::AccessDenied);
            RaiseSystemError(error);
        }
        if (got == 0) break;
        size += static_cast<std::size_t>(got);
        if (size > MaxRecordFileSize) {
            ::close(fd);
            RaiseTooLarge(path);
        }
    }
    return {std::move(bytes), size};
}

}  // namespace

DataSnapshotScope::DataSnapshotScope() {
    if (ScopeDepth++ == 0) ++ScopeCount;
}

DataSnapshotScope::~DataSnapshotScope() { --ScopeDepth; }

const RecordSnapshot& RecordFile::OpenSnapshot(std::size_t recordSize) {
    Close();
    if (path_.empty()) Raise(IoErrorCode::InvalidFilename);
    if (recordSize == 0) throw std::invalid_argument("record size 0");
    const std::uint64_t scope = ActiveScope();
    if (!(scope != 0 && copy_ && copyScope_ == scope)) RefreshCopy();
    copyScope_ = scope;
    recordSize_ = recordSize;
    reading_ = copy_.get();
    readingPos_ = 0;
    return *copy_;
}

void RecordFile::RefreshCopy() {
    if (copy_ && !copyRecent_) {
        struct stat info {};
        // Anything the name no longer leads to as before is read afresh, which
        // also reports what is wrong with it exactly as opening it would.
        if (::stat(path_.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
            const FileKey now{info.st_dev,       info.st_ino, info.st_size,     Nanoseconds(info.st_mtim),
                              Nanoseconds(info.st_ctim), FileMode,    FileSystemUser(), FileSystemGroup()};
            if (now == copyKey_) return;
        }
    }
    ReadCopy();
}

void RecordFile::ReadCopy() {
    // A file rewritten while it is read is read again, a few times at most.
    for (int attempt = 0;; ++attempt) {
        const int fd = OpenDataFile(path_);
        struct stat before {};
        if (::fstat(fd, &before) != 0) {
            const int error = errno;
            ::close(fd);
            RaiseSystemError(error);
        }
        if (expected_ && static_cast<std::uint64_t>(before.st_size) != expected_->Size) {
            ::close(fd);
            throw InOutError(IoErrorCode::WrongSize, InOutError::TextFor(IoErrorCode::WrongSize, BaseName(path_)));
        }
        auto [bytes, size] = ReadWhole(fd, static_cast<std::size_t>(before.st_size), path_);
        struct stat after {};
        const bool stated = ::fstat(fd, &after) == 0;
        ::close(fd);
        const FileKey key{after.st_dev,       after.st_ino, after.st_size,    Nanoseconds(after.st_mtim),
                          Nanoseconds(after.st_ctim), FileMode,     FileSystemUser(), FileSystemGroup()};
        const bool unchanged = stated && after.st_size == before.st_size &&
                               Nanoseconds(after.st_mtim) == Nanoseconds(before.st_mtim) &&
                               Nanoseconds(after.st_ctim) == Nanoseconds(before.st_ctim) &&
                               static_cast<std::size_t>(after.st_size) == size;
        if (!unchanged && attempt < 2) continue;

        const std::span<const std::uint8_t> read(bytes.get(), size);
        const bool sameAsCopy = copy_ && copy_->Bytes().size() == size &&
                                std::equal(read.begin(), read.end(), copy_->Bytes().begin());
        if (!sameAsCopy) {
            // The copy kept is the one checked; a file that fails keeps none.
            copy_.reset();
            if (expected_ && size != expected_->Size)
                throw InOutError(IoErrorCode::WrongSize, InOutError::TextFor(IoErrorCode::WrongSize, BaseName(path_)));
            if (expected_ && Sha256(read) != expected_->Digest)
                throw InOutError(IoErrorCode::InvalidData, InOutError::TextFor(IoErrorCode::InvalidData, BaseName(path_)));
            copy_ = std::make_unique<RecordSnapshot>(std::move(bytes), size);
        }
        copyKey_ = key;
        copyRecent_ = !unchanged || ChangedRecently(key.ChangedNs);
        return;
    }
}

// --- RecordSnapshot ----------------------------------------------------------------

namespace {
// Lookups of one copy made by a plain search before an index is built for it.
constexpr unsigned SearchesBeforeIndex = 2;
}  // namespace

RecordSnapshot::RecordSnapshot(std::unique_ptr<std::uint8_t[]> bytes, std::size_t size)
    : bytes_(std::move(bytes)), size_(size) {}

std::optional<std::size_t> RecordSnapshot::FirstWithKey(std::uint64_t key, RecordKeyFunction keyOf,
                                                        std::size_t recordSize) const {
    const std::size_t count = size_ / recordSize;
    if (indexedBy_ != keyOf || indexedRecordSize_ != recordSize) {
        if (++searches_ <= SearchesBeforeIndex || count > UINT32_MAX) {
            std::uint64_t recordKey = 0;
            for (std::size_t i = 0; i < count; ++i)
                if (keyOf(bytes_.get() + i * recordSize, recordKey) && recordKey == key) return i;
            return std::nullopt;
        }
        first_.clear();
        first_.reserve(count);
        std::uint64_t recordKey = 0;
        for (std::size_t i = 0; i < count; ++i)
            if (keyOf(bytes_.get() + i * recordSize, recordKey)) first_.try_emplace(recordKey, static_cast<std::uint32_t>(i));
        indexedBy_ = keyOf;
        indexedRecordSize_ = recordSize;
    }
    const auto found = first_.find(key);
    if (found == first_.end()) return std::nullopt;
    return found->second;
}
