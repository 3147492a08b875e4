#pragma once
// Writes a file whole or not at all. The bytes go to a new file beside the
// name, synced to the disk, renamed over the name, and the rename synced with
// the directory. The name itself is replaced, whatever it is: a symbolic link
// of that name is replaced, never followed, so the file it points to is not
// touched. Every failure, a failed sync among them, leaves the older file of
// that name as it was, or none, and no temporary file. The sheets and the
// window's chain files are saved through it.
#include <QByteArray>
#include <QString>

// Empty when written, otherwise why not, in the system's words.
QString ReplaceFileAt(const QString& path, const QByteArray& bytes);
