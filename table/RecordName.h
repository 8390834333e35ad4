// The name the save dialog suggests for a record: "紅方-綠方-YYYYMMDD.pgn",
// with the players' names from its tags.
#pragma once

#include <QDate>
#include <QString>

#include "record/GameRecord.h"

namespace tolvan {

// Names that a file system could misread (separators, wildcards, control
// characters, a leading dot) are made plain; long names are cut between words
// or bracketed parts.
QString SuggestedRecordName(const GameRecord& record, const QDate& today);

}  // namespace tolvan
