// The names of record files: the one the save dialog suggests,
// "紅方-綠方-YYYYMMDD.pgn" with the players' names from its tags, and the one a
// game is kept under, "YYYYMMDD-HHMMSS-對手.pgn".
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include "record/GameRecord.h"

namespace tolvan {

// Names that a file system could misread (separators, wildcards, control
// characters, a leading dot) are made plain; long names are cut between words
// or bracketed parts.
QString SuggestedRecordName(const GameRecord& record, const QDate& today);

// The file a game that began at `started` is kept in, without ".pgn": the day and
// the time first, so that the folder sorts by them, then the opponent, made
// plain as above; without one (none known) the day and the time alone.
QString GameFileStem(const QDateTime& started, const QString& opponent);

}  // namespace tolvan
