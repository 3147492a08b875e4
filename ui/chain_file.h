#pragma once
// The chain's file in the window: written whole or not at all, read whole.
#include <QByteArray>
#include <QString>

// Writes Bytes to Path as the sheets are written (ui/sheet/file_replacement.h):
// whole or not at all, a link of that name replaced, never followed, and a
// failed sync a failed save. Empty when written, else the system's reason.
QString WriteChainFile(const QString& Path, const QByteArray& Bytes);

// The file's bytes, or in Error why they could not be read (a file larger than
// 16 MiB is no chain file).
struct ChainFileBytes {
    QByteArray Bytes;
    QString Error;
};
ChainFileBytes ReadChainFile(const QString& Path);
