#include "ui/sheet/file_replacement.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The name split as the caller gave it: the directory (".", for a bare name)
// and the last part, which is what is replaced. The directory's own links
// lead where the caller named; the last part is never followed.
struct SplitName {
    QByteArray Directory;
    QByteArray Base;
};

SplitName Split(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) return {QByteArrayLiteral("."), path};
    return {slash == 0 ? QByteArrayLiteral("/") : path.left(slash), path.mid(slash + 1)};
}

QString SystemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// An open descriptor that closes itself; Close reports a failed close (a
// network file system may report a failed write only there).
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { Close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }
    bool Close() {
        if (fd_ < 0) return true;
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0;
    }

private:
    int fd_;
};

// A name beside `base` for a file of the save's own, not to be taken for the
// file itself: "sheet.svg.x7Qa2k".
QByteArray NameBeside(const QByteArray& base) {
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::random_device source;
    QByteArray name = base + '.';
    for (int i = 0; i < 6; ++i) name += Letters[source() % (sizeof Letters - 1)];
    return name;
}

constexpr int NameAttempts = 100;

// A new file beside `base`, created for writing only, under a name no file had.
int CreateTemporary(int directory, const QByteArray& base, mode_t mode, QByteArray& name) {
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        name = NameBeside(base);
        const int fd = ::openat(directory, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// A second name of the entry `base` itself (a link's, not its target's);
// empty when none can be made.
QByteArray KeepUnderSecondName(int directory, const QByteArray& base) {
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        const QByteArray name = NameBeside(base);
        if (::linkat(directory, base.constData(), directory, name.constData(), 0) == 0) return name;
        if (errno != EEXIST) break;
    }
    return {};
}

bool WriteWhole(int fd, const QByteArray& bytes) {
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::write(fd, bytes.constData() + written, static_cast<size_t>(bytes.size() - written));
        if (count < 0 && errno == EINTR) continue;
        // A short write is followed by one more, which tells why (a full disk).
        if (count < 0) return false;
        if (count == 0) {
            errno = EIO;
            return false;
        }
        written += count;
    }
    return true;
}

}  // namespace

QString ReplaceFileAt(const QString& path, const QByteArray& bytes) {
    const SplitName name = Split(QFile::encodeName(path));
    const Descriptor directory(::open(name.Directory.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.Get() < 0) return SystemReason(errno);
    struct stat existing {};
    const bool exists = ::fstatat(directory.Get(), name.Base.constData(), &existing, AT_SYMLINK_NOFOLLOW) == 0;
    if (exists && S_ISDIR(existing.st_mode)) return QStringLiteral("Filename refers to a directory");
    const bool replacesFile = exists && S_ISREG(existing.st_mode);
    if (replacesFile && ::faccessat(directory.Get(), name.Base.constData(), W_OK, AT_EACCESS) != 0) {
        return QStringLiteral("Existing file %1 is not writable").arg(path);
    }
    // A file that is replaced keeps its permissions; a new one gets the umask's.
    QByteArray temporary;
    Descriptor file(CreateTemporary(directory.Get(), name.Base, replacesFile ? 0600 : 0666, temporary));
    if (file.Get() < 0) return SystemReason(errno);
    const auto fail = [&](const QString& reason) {
        file.Close();
        ::unlinkat(directory.Get(), temporary.constData(), 0);
        return reason;
    };
    if (replacesFile && ::fchmod(file.Get(), existing.st_mode & 0777) != 0) return fail(SystemReason(errno));
    if (!WriteWhole(file.Get(), bytes)) return fail(SystemReason(errno));
    if (::fdatasync(file.Get()) != 0) return fail(QStringLiteral("cannot sync it to the disk: ") + SystemReason(errno));
    if (!file.Close()) return fail(SystemReason(errno));
    // The older entry is kept under a second name until the rename is on the
    // disk, so that a failed sync of the directory can put it back. Where no
    // second name can be made (a file system without hard links), a failed
    // sync leaves the new file in its place, reported as not saved.
    const QByteArray kept = exists ? KeepUnderSecondName(directory.Get(), name.Base) : QByteArray();
    if (::renameat(directory.Get(), temporary.constData(), directory.Get(), name.Base.constData()) != 0) {
        const int error = errno;
        if (!kept.isEmpty()) ::unlinkat(directory.Get(), kept.constData(), 0);
        return fail(SystemReason(error));
    }
    if (::fsync(directory.Get()) != 0) {
        const QString reason = QStringLiteral("cannot sync its directory to the disk: ") + SystemReason(errno);
        if (!kept.isEmpty()) {
            ::renameat(directory.Get(), kept.constData(), directory.Get(), name.Base.constData());
        } else if (!exists) {
            ::unlinkat(directory.Get(), name.Base.constData(), 0);
        }
        return reason;
    }
    if (!kept.isEmpty()) {
        ::unlinkat(directory.Get(), kept.constData(), 0);
        ::fsync(directory.Get());  // the file is saved whether or not this lasts
    }
    return {};
}

