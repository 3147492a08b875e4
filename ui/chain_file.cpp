#include "ui/chain_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr qint64 kLargestFile = 16 * 1024 * 1024;

// The rename is on the disk only once the directory is.
void SyncDirectoryOf(const QString& path) {
    const QByteArray directory = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(directory.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

QString WriteChainFile(const QString& Path, const QByteArray& Bytes) {
    QSaveFile file(Path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    if (file.write(Bytes) != Bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    if (!file.commit()) return file.errorString();
    SyncDirectoryOf(Path);
    return {};
}

ChainFileBytes ReadChainFile(const QString& Path) {
    ChainFileBytes read;
    QFile file(Path);
    if (!file.open(QIODevice::ReadOnly)) {
        read.Error = file.errorString();
        return read;
    }
    read.Bytes = file.read(kLargestFile + 1);
    if (read.Bytes.size() > kLargestFile) {
        read.Bytes.clear();
        read.Error = QStringLiteral("plik jest większy niż 16 MiB");
    } else if (file.error() != QFileDevice::NoError) {
        read.Bytes.clear();
        read.Error = file.errorString();
    }
    return read;
}
