/*
 * Saves a chain through the sheets' file replacement and reads one back under a size cap, with
 * failures reported as text.
 */
#include "ui/chain_file.h"

#include <QFile>

#include "ui/sheet/file_replacement.h"

namespace {

constexpr qint64 kLargestFile = 16 * 1024 * 1024;

}  // namespace

QString WriteChainFile(const QString& Path, const QByteArray& Bytes) { return ReplaceFileAt(Path, Bytes); }

ChainFileBytes ReadChainFile(const QString& Path) {
    ChainFileBytes read;
    QFile file(Path);
    if (!file.open(QIODevice::ReadOnly)) {
        read.Error = file.errorString();
        return read;
    }
    // One byte beyond the limit is enough to tell a larger file from one of exactly 16777216
    // bytes.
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
