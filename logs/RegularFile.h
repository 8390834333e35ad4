// Reading a file that the player or someone else may have named: only a
// regular file is read, and opening it never waits. A FIFO opened for reading
// waits for a writer for ever, and a device may never end, so the kind of
// file is judged on the descriptor that was opened, not on the name before.
#pragma once

#include <QByteArray>
#include <QString>

namespace tolvan {

// What stands in the way of reading a file.
enum class FileProblem {
    None,
    Missing,   // nothing there
    Denied,    // there, but this user may not read it
    Folder,    // a folder, not a file
    Special,   // a FIFO, a device or a socket
    TooLarge,  // more than the caller's limit (CheckRegularFile only)
    Failed,    // any other refusal of the system
};

// The system's error number in words for the player.
QString SystemErrorText(int errorNumber);

// At most `limit` bytes from the start of the regular file at `path`; false
// when there is no such file to read, with what is wrong in `problem` and in
// words for the player in `why`.
bool ReadFileHead(const QString& path, qint64 limit, QByteArray* bytes, QString* why,
                  FileProblem* problem = nullptr);

// Whether `path` is a regular file of at most `limit` bytes that can be read,
// judged as ReadFileHead judges it, without reading it.
FileProblem CheckRegularFile(const QString& path, qint64 limit, QString* why);

}  // namespace tolvan
