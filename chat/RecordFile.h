// Game records on disk: the folder where every game is kept as it is played
// (written with WriteFileAtomically, AtomicFile.h).
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace tolvan {

// $XDG_DATA_HOME/Tolvan/games (made when missing).
QString GamesFolder();
// A file name there for a game that started at `when`, not yet taken.
QString NewGameFilePath(const QDateTime& when);
// At most `limit` bytes of the file; false (and why) when it cannot be read.
bool ReadFileHead(const QString& path, qint64 limit, QByteArray* bytes, QString* error);

}  // namespace tolvan
