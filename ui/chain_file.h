#pragma once
// The chain's file in the window: written whole or not at all, read whole.
#include <QByteArray>
#include <QString>

// Writes Bytes to Path as the sheet's files are written (ui/sheet/sheet_file.h):
// a temporary file beside it, flushed to the disk and renamed over the name,
// then the directory synced, so that a failed or interrupted save leaves no
// half file and keeps an older one. Empty when written, else the system's reason.
QString WriteChainFile(const QString& Path, const QByteArray& Bytes);

// The file's bytes, or in Error why they could not be read (a file larger than
// 16 MiB is no chain file).
struct ChainFileBytes {
    QByteArray Bytes;
    QString Error;
};
ChainFileBytes ReadChainFile(const QString& Path);
