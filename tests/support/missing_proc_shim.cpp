// Preloaded (LD_PRELOAD) into a program under test, to take away what a system
// without /proc, or a sandbox, does not give:
//   PASMIR_SHIM_NO_EXE=1      readlink("/proc/self/exe") fails as if /proc were missing;
//   PASMIR_SHIM_NO_PROC_FD=1  /proc/self/fd cannot be opened through or found;
//   PASMIR_SHIM_SWAP=FROM:TO  at the first open through /proc/self/fd, FROM is renamed
//                             over TO: the file named is replaced after it was
//                             checked and before it is opened by name.
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

template <class Function>
Function Real(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

bool Set(const char* variable) { return getenv(variable) != nullptr; }

bool IsExeLink(const char* path) { return Set("PASMIR_SHIM_NO_EXE") && strcmp(path, "/proc/self/exe") == 0; }

bool IsProcFd(const char* path) {
    return Set("PASMIR_SHIM_NO_PROC_FD") && strncmp(path, "/proc/self/fd", 13) == 0 &&
           (path[13] == '\0' || path[13] == '/');
}

// The swap happens once, where the program would have opened the checked file.
void SwapOnce() {
    static bool swapped = false;
    const char* swap = getenv("PASMIR_SHIM_SWAP");
    if (swapped || swap == nullptr) return;
    swapped = true;
    const char* colon = strchr(swap, ':');
    if (colon == nullptr) return;
    char from[4096];
    snprintf(from, sizeof from, "%.*s", static_cast<int>(colon - swap), swap);
    rename(from, colon + 1);
}

int RefuseProcFd() {
    SwapOnce();
    errno = ENOENT;
    return -1;
}

mode_t ModeOf(int flags, va_list arguments) {
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(arguments, mode_t) : 0;
}

int OpenThrough(const char* real, const char* path, int flags, mode_t mode) {
    if (IsProcFd(path)) return RefuseProcFd();
    return Real<int (*)(const char*, int, ...)>(real)(path, flags, mode);
}

}  // namespace

extern "C" {

ssize_t readlink(const char* path, char* buffer, size_t size) {
    if (IsExeLink(path)) {
        errno = ENOENT;
        return -1;
    }
    return Real<ssize_t (*)(const char*, char*, size_t)>("readlink")(path, buffer, size);
}

ssize_t __readlink_chk(const char* path, char* buffer, size_t size, size_t) { return readlink(path, buffer, size); }

int open(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeOf(flags, arguments);
    va_end(arguments);
    return OpenThrough("open", path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeOf(flags, arguments);
    va_end(arguments);
    return OpenThrough("open64", path, flags, mode);
}

int __open_2(const char* path, int flags) { return open(path, flags); }
int __open64_2(const char* path, int flags) { return open64(path, flags); }

int stat(const char* path, struct stat* info) {
    if (IsProcFd(path)) {
        errno = ENOENT;
        return -1;
    }
    return Real<int (*)(const char*, struct stat*)>("stat")(path, info);
}

}  // extern "C"
