/*
 * Keeps each game's record on disk while it is played. GameFile builds the record from the match,
 * adds its tags, and writes it whole through one write queued to the event loop. The first write
 * of a game picks a new file name in the games folder, and later writes reuse that path.
 * GameBegins drops the path only when the match's current game id differs from the id last
 * written. The free functions read and write record files the player picks.
 */
#include "table/GameFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTimer>

#include "logs/AtomicFile.h"
#include "logs/RegularFile.h"
#include "match/Match.h"
#include "match/MatchEvents.h"
#include "record/RecordReader.h"
#include "record/RecordWriter.h"
#include "shell/Translated.h"
#include "table/RecordName.h"

namespace tolvan {
namespace {

// The player's own name for the records: the login name.
QString LocalPlayerName() {
    const QString user = qEnvironmentVariable("USER");
    // An unset or empty USER falls back to the home folder's name.
    return user.isEmpty() ? QDir::home().dirName() : user;
}

}  // namespace

QString GamesFolder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                           QStringLiteral("/Tolvan/games");
    QDir().mkpath(folder);
    return folder;
}

QString NewGameFilePath(const QDateTime& when, const QString& opponent) {
    const QString stem = GamesFolder() + QLatin1Char('/') + GameFileStem(when, opponent);
    QString path = stem + QStringLiteral(".pgn");
    // If stem.pgn exists, stem-2.pgn is tried, then stem-3.pgn, and so on, until a name is not on
    // disk.
    for (int n = 2; QFile::exists(path); ++n) path = stem + QStringLiteral("-%1.pgn").arg(n);
    return path;
}

std::optional<GameRecord> ReadRecordFile(const QString& path, QString* why) {
    QByteArray bytes;
    // One byte past the limit, so that a longer file is refused as too long.
    if (!ReadFileHead(path, static_cast<qint64>(kMaxRecordBytes) + 1, &bytes, why))
        return std::nullopt;
    RecordError error;
    std::optional<GameRecord> record =
        ReadRecord(std::string_view(bytes.constData(), std::size_t(bytes.size())), &error);
    // The reason is filled only when asked for; a line number above zero is put in front of it.
    if (!record && why)
        *why = error.line > 0 ? QCoreApplication::translate("tolvan::GameFile", "第 %1 行：%2")
                                    .arg(error.line)
                                    .arg(Translated(error.reason))
                              : Translated(error.reason);
    return record;
}

bool WriteRecordFile(const QString& path, const GameRecord& record, RecordFormat format,
                     QString* why) {
    return WriteFileAtomically(path, QByteArray::fromStdString(RecordBytes(record, format)), why);
}

GameFile::GameFile(const Match& match, QObject* parent) : QObject(parent), match_(match) {}

void GameFile::GameBegins() {
    const GameId id = match_.CurrentGameId();
    // kNoGameId never matches, so a game without an id always gets a file of its own.
    if (id != kNoGameId && id == id_) return;
    path_.clear();
    id_ = kNoGameId;
    started_ = QDateTime::currentDateTime();
    failureSaid_ = false;
}

void GameFile::ScheduleWrite() {
    // Moves made in one turn of the event loop share a single write.
    if (writeDue_) return;
    writeDue_ = true;
    QTimer::singleShot(0, this, [this] {
        writeDue_ = false;
        Write();
    });
}

GameRecord GameFile::Record() const {
    GameRecord record = match_.Record().Record();
    // The local player takes the Red tag when the match seats it red, and the Black tag otherwise.
    const bool red = match_.MySide() == kRedSide;
    SetTag(record, "Event", "Tolvan");
    SetTag(record, "Date", started_.toString(QStringLiteral("yyyy.MM.dd")).toStdString());
    SetTag(record, "Red", (red ? LocalPlayerName() : opponent_).toStdString());
    SetTag(record, "Black", (red ? opponent_ : LocalPlayerName()).toStdString());
    // How the game ended, so that an opened record can say more than 紅勝; in
    // the source words whatever the player's language, since other programs read it.
    if (!match_.GameRunning() && match_.Result() != MatchResult::None)
        SetTag(record, "Termination", EndSummary(match_.End()).Filled());
    return record;
}

void GameFile::Write() {
    // Nothing is written before the first move, so no empty record is left.
    if (match_.Record().Empty()) return;
    if (path_.isEmpty()) path_ = NewGameFilePath(started_, opponent_);
    // The id is taken at the moment of writing, so a later GameBegins can tell whether this path
    // is its game's file.
    id_ = match_.CurrentGameId();
    QString why;
    // failureSaid_ is reset by GameBegins, so writeFailed is emitted at most once per game.
    if (WriteRecordFile(path_, Record(), RecordFormat::Iccs, &why) || failureSaid_) return;
    failureSaid_ = true;
    emit writeFailed(why);
}

}  // namespace tolvan
