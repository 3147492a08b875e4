#include "engine/data_file_open.h"

#include <cerrno>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/record_file.h"

namespace record_io {

[[noreturn]] void Raise(int code) { throw InOutError(code, InOutError::TextFor(code)); }

// An operating-system error without a number of IoErrorCode keeps its errno,
// even where that errno is also one of IoErrorCode's numbers (EIO is 5).
[[noreturn]] void RaiseSystemError(int error) { throw InOutError(error, "I/O error " + std::to_string(error)); }

// True when the directory that would hold `path` exists.
static bool ParentDirectoryExists(const std::string& path) {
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
[[noreturn]] static void RaiseOpenError(int error, const std::string& path) {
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

static int OpenFlags() {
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

static int OpenRetrying(const char* path, int flags) {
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

// A directory, a FIFO or a device is no data file: a directory is refused as
// access denied, and the others could block, never end or act on being
// opened. Closes `fd` before it raises.
static void CheckIsDataFile(int fd, const std::string& path) {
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

}  // namespace record_io
