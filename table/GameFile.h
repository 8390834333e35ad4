// The game kept on disk: every game is written, after every move, as a PGN
// record in $XDG_DATA_HOME/Tolvan/games; records are opened from and saved to
// files the player picks. A game taken up again after a lost link goes on in
// the file it had.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <optional>

#include "match/GameId.h"
#include "record/GameRecord.h"
#include "record/RecordFormat.h"

namespace tolvan {

class Match;

// $XDG_DATA_HOME/Tolvan/games (made when missing).
QString GamesFolder();
// A file name there for a game against `opponent` that started at `when`, not yet taken.
QString NewGameFilePath(const QDateTime& when, const QString& opponent);
// A record read from a file; nullopt and why (with the line where there is one).
std::optional<GameRecord> ReadRecordFile(const QString& path, QString* why);
// Writes the record whole or not at all; false and why.
bool WriteRecordFile(const QString& path, const GameRecord& record, RecordFormat format,
                     QString* why);

class GameFile : public QObject {
    Q_OBJECT
  public:
    explicit GameFile(const Match& match, QObject* parent = nullptr);

    // A game begins on the board: a file of its own, unless it is the game
    // whose file this is, taken up again.
    void GameBegins();
    // Written from the event loop, after the move's line has gone out.
    void ScheduleWrite();
    // The opponent's name for the record's tags.
    void SetOpponent(const QString& name) { opponent_ = name; }
    // The game as it is kept, with its tags.
    GameRecord Record() const;
    QString Path() const { return path_; }

  signals:
    // A write failed; said once a game, not after every move.
    void writeFailed(const QString& why);

  private:
    void Write();

    const Match& match_;
    QString path_;
    GameId id_ = kNoGameId;  // the game whose record path_ holds
    QDateTime started_;
    QString opponent_;
    bool writeDue_ = false;
    bool failureSaid_ = false;
};

}  // namespace tolvan
