// Preloaded (LD_PRELOAD) into a program under test, to make the disk fail
// where a save asks it to keep what was written:
//   PASMIR_SHIM_FAIL_SYNC=file       fsync and fdatasync of anything but a
//                                    directory fail with EIO;
//   PASMIR_SHIM_FAIL_SYNC=directory  fsync and fdatasync of a directory fail with EIO.
// Everything else goes to the C library.
#include <dlfcn.h>
#include <errno.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

namespace {

template <class Function>
Function Real(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

bool Fails(int fd) {
    const char* what = getenv("PASMIR_SHIM_FAIL_SYNC");
    if (what == nullptr) return false;
    struct stat info {};
    if (fstat(fd, &info) != 0) return false;
    return strcmp(what, S_ISDIR(info.st_mode) ? "directory" : "file") == 0;
}

}  // namespace

extern "C" {

int fsync(int fd) {
    if (Fails(fd)) {
        errno = EIO;
        return -1;
    }
    return Real<int (*)(int)>("fsync")(fd);
}

int fdatasync(int fd) {
    if (Fails(fd)) {
        errno = EIO;
        return -1;
    }
    return Real<int (*)(int)>("fdatasync")(fd);
}

}  // extern "C"
