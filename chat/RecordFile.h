// Game records on disk: the folder where every game is kept as it is played,
// and writing a record so that a crash leaves either the old file or the new
// one, never half of it.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace tolvan {

// $XDG_DATA_HOME/Tolvan/games (made when missing).
QString GamesFolder();
// A file name there for a game that started at `when`, not yet taken.
QString NewGameFilePath(const QDateTime& when);
// Replaces the file as a whole or not at all; on failure `error` says why.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error);
// At most `limit` bytes of the file; false (and why) when it cannot be read.
bool ReadFileHead(const QString& path, qint64 limit, QByteArray* bytes, QString* error);

}  // namespace tolvan
