// The copy of a data file in memory, and the scopes that keep one version of it.
#include <sys/fsuid.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <optional>

#include "engine/data_file_open.h"
#include "engine/record_file.h"

using namespace record_io;

namespace {

// The outermost DataSnapshotScope alive on this thread, numbered from 1
// across the process; 0 when none is. A thread's scopes are its own, so
// threads that each read their own data files need no lock between them.
thread_local unsigned ScopeDepth = 0;
thread_local std::uint64_t ThreadScope = 0;
std::atomic<std::uint64_t> ScopeCount{0};
std::uint64_t ActiveScope() { return ScopeDepth > 0 ? ThreadScope : 0; }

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

// Maps in the pages of a fresh buffer with one system call rather than one
// page fault per page as the read fills it (a few hundred microseconds for the
// tolerance file, paid at each pasmir-calc run). A kernel without it (before
// Linux 5.14) faults them in as usual.
void PrefaultPages(std::uint8_t* buffer, std::size_t size) {
#ifdef MADV_POPULATE_WRITE
    const std::uintptr_t page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const std::uintptr_t start = (reinterpret_cast<std::uintptr_t>(buffer) + page - 1) & ~(page - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(buffer) + size) & ~(page - 1);
    if (end > start) ::madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
#else
    (void)buffer;
    (void)size;
#endif
}

// The whole of an open file, read to its end; `expectedSize` (from fstat) sizes
// the first read, so that a sound file takes one allocation and two reads.
// Nothing is zeroed first: every byte kept was read. A failed read is given
// back, the file left open, for the lookup to meet it where a read from the
// disk would; a file growing beyond the limit is refused at once.
struct WholeFile {
    std::unique_ptr<std::uint8_t[]> bytes;
    std::size_t size = 0;
    std::optional<InOutError> readError;
};

WholeFile ReadWhole(int fd, std::size_t expectedSize, const std::string& path) {
    std::size_t capacity = std::max<std::size_t>(expectedSize + 1, 4096);
    WholeFile whole{std::make_unique_for_overwrite<std::uint8_t[]>(capacity), 0, std::nullopt};
    PrefaultPages(whole.bytes.get(), capacity);
    for (;;) {
        if (whole.size == capacity) {
            if (capacity > MaxRecordFileSize) {
                ::close(fd);
                RaiseTooLarge(path);
            }
            capacity *= 2;
            auto larger = std::make_unique_for_overwrite<std::uint8_t[]>(capacity);
            std::memcpy(larger.get(), whole.bytes.get(), whole.size);
            whole.bytes = std::move(larger);
        }
        const ssize_t got = ::read(fd, whole.bytes.get() + whole.size, capacity - whole.size);
        if (got < 0) {
            const int error = errno;
            if (error == EINTR) continue;
            whole.readError = error == EISDIR ? InOutError(IoErrorCode::AccessDenied,
                                                           InOutError::TextFor(IoErrorCode::AccessDenied))
                                              : InOutError(error, "I/O error " + std::to_string(error));
            return whole;
        }
        if (got == 0) return whole;
        whole.size += static_cast<std::size_t>(got);
        if (whole.size > MaxRecordFileSize) {
            ::close(fd);
            RaiseTooLarge(path);
        }
    }
}

// What a file that failed to read offers: no record at all.
const RecordSnapshot& NothingRead() {
    static const RecordSnapshot nothing(nullptr, 0);
    return nothing;
}

}  // namespace

DataSnapshotScope::DataSnapshotScope() {
    if (ScopeDepth++ == 0) ThreadScope = ++ScopeCount;
}

DataSnapshotScope::~DataSnapshotScope() { --ScopeDepth; }

const RecordSnapshot& RecordFile::OpenSnapshot(std::size_t recordSize) {
    Close();
    if (path_.empty()) Raise(IoErrorCode::InvalidFilename);
    if (recordSize == 0) throw std::invalid_argument("record size 0");
    const std::uint64_t scope = ActiveScope();
    if (!(scope != 0 && copy_ && copyScope_ == scope)) RefreshCopy();
    recordSize_ = recordSize;
    if (pendingError_) {
        // Opened, but its reading failed: the first read meets the error.
        reading_ = &NothingRead();
        return *reading_;
    }
    copyScope_ = scope;
    reading_ = copy_.get();
    return *copy_;
}

RecordFile::FileKey RecordFile::KeyOfFile(const struct stat& info) {
    return {info.st_dev,
            info.st_ino,
            info.st_size,
            Nanoseconds(info.st_mtim),
            Nanoseconds(info.st_ctim),
            FileMode,
            FileSystemUser(),
            FileSystemGroup()};
}

void RecordFile::RefreshCopy() {
    if (copy_ && !copyRecent_) {
        struct stat info {};
        // Anything the name no longer leads to as before is read afresh, which
        // also reports what is wrong with it exactly as opening it would.
        if (::stat(path_.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
            if (KeyOfFile(info) == copyKey_) return;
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
        if (expected_ && expectedReading_ == DataReading::LookedUpBlocks && !expected_->BlockDigests.empty()) {
            // Every block is checked as it is read, so the copy holds the
            // build's bytes whatever happens to the file meanwhile.
            copy_ = std::make_unique<RecordSnapshot>(fd, *expected_, BaseName(path_));
            copyKey_ = KeyOfFile(before);
            copyRecent_ = false;
            return;
        }
        auto [bytes, size, readError] = ReadWhole(fd, static_cast<std::size_t>(before.st_size), path_);
        if (readError) {
            fd_ = fd;
            pendingError_ = std::move(readError);
            return;
        }
        struct stat after {};
        const bool stated = ::fstat(fd, &after) == 0;
        ::close(fd);
        const FileKey key = KeyOfFile(after);
        const bool unchanged = stated && after.st_size == before.st_size &&
                               Nanoseconds(after.st_mtim) == Nanoseconds(before.st_mtim) &&
                               Nanoseconds(after.st_ctim) == Nanoseconds(before.st_ctim) &&
                               static_cast<std::size_t>(after.st_size) == size;
        if (!unchanged && attempt < 2) continue;

        const std::span<const std::uint8_t> read(bytes.get(), size);
        const bool sameAsCopy = copy_ && copy_->ReadWhole() && copy_->Size() == size &&
                                std::ranges::equal(read, copy_->Bytes(0, size));
        if (!sameAsCopy) {
            // The copy kept is the one checked; a file that fails keeps none.
            copy_.reset();
            if (expected_ && size != expected_->Size)
                throw InOutError(IoErrorCode::WrongSize, InOutError::TextFor(IoErrorCode::WrongSize, BaseName(path_)));
            if (expected_ && Sha256(read) != expected_->Digest)
                throw InOutError(IoErrorCode::InvalidData, InOutError::TextFor(IoErrorCode::InvalidData, BaseName(path_)));
            copy_ = std::make_unique<RecordSnapshot>(std::move(bytes), size,
                                                     expected_ ? expected_->Index : RecordIndex{}, BaseName(path_));
        }
        copyKey_ = key;
        copyRecent_ = !unchanged || ChangedRecently(key.ChangedNs);
        return;
    }
}

// --- RecordSnapshot ----------------------------------------------------------------

RecordSnapshot::RecordSnapshot(std::unique_ptr<std::uint8_t[]> bytes, std::size_t size, const RecordIndex& index,
                               std::string_view fileName)
    : bytes_(std::move(bytes)), size_(size), builtIndex_(index), fileName_(fileName) {}

RecordSnapshot::RecordSnapshot(int fd, const ExpectedContent& content, std::string_view fileName)
    // Not zeroed: the pages of blocks never read are never touched.
    : bytes_(std::make_unique_for_overwrite<std::uint8_t[]>(static_cast<std::size_t>(content.Size))),
      size_(static_cast<std::size_t>(content.Size)),
      builtIndex_(content.Index),
      fd_(fd),
      blockDigests_(content.BlockDigests),
      fileName_(fileName),
      blockRead_((size_ + CheckedBlockSize - 1) / CheckedBlockSize, false) {
    if (blockDigests_.size() != blockRead_.size()) {
        ::close(fd_);
        throw std::invalid_argument("block digests that do not describe the file");
    }
}

RecordSnapshot::~RecordSnapshot() {
    if (fd_ >= 0) ::close(fd_);
}

std::span<const std::uint8_t> RecordSnapshot::Bytes(std::size_t offset, std::size_t length) const {
    if (offset > size_ || length > size_ - offset) throw std::out_of_range("bytes beyond the copy of a data file");
    if (!ReadWhole() && length > 0) ReadBlocks(offset / CheckedBlockSize, (offset + length - 1) / CheckedBlockSize);
    return {bytes_.get() + offset, length};
}

void RecordSnapshot::ReadBlocks(std::size_t first, std::size_t last) const {
    for (std::size_t block = first; block <= last; ++block) {
        if (blockRead_[block]) continue;
        const std::size_t start = block * CheckedBlockSize;
        const std::size_t length = std::min(CheckedBlockSize, size_ - start);
        std::size_t got = 0;
        while (got < length) {
            const ssize_t n = ::pread(fd_, bytes_.get() + start + got, length - got, static_cast<off_t>(start + got));
            if (n < 0) {
                if (errno == EINTR) continue;
                RaiseSystemError(errno);
            }
            // Shortened since it was opened: no longer the length of the build's file.
            if (n == 0) throw InOutError(IoErrorCode::WrongSize, InOutError::TextFor(IoErrorCode::WrongSize, fileName_));
            got += static_cast<std::size_t>(n);
        }
        if (Sha256({bytes_.get() + start, length}) != blockDigests_[block])
            throw InOutError(IoErrorCode::InvalidData, InOutError::TextFor(IoErrorCode::InvalidData, fileName_));
        blockRead_[block] = true;
    }
}

std::optional<std::size_t> RecordSnapshot::FirstWithKey(std::uint64_t key, RecordKeyFunction keyOf,
                                                        std::size_t recordSize) const {
    const std::size_t count = size_ / recordSize;
    if (builtIndex_.Describes(keyOf, recordSize)) {
        // Read and checked where the lookup then reads the record.
        const std::optional<std::size_t> found = builtIndex_.FirstWithKey(key);
        return found && *found < count ? found : std::nullopt;
    }
    // A file the build did not describe: the records in turn.
    std::uint64_t recordKey = 0;
    for (std::size_t i = 0; i < count; ++i)
        if (keyOf(Bytes(i * recordSize, recordSize).data(), recordKey) && recordKey == key) return i;
    return std::nullopt;
}
