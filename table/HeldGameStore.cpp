#include "table/HeldGameStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "logs/AtomicFile.h"
#include "logs/RegularFile.h"

namespace tolvan {

QString HeldGamePath() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                           QStringLiteral("/Tolvan");
    QDir().mkpath(folder);
    return folder + QStringLiteral("/held-game");
}

HeldGameStore::HeldGameStore(QString path) : path_(std::move(path)) {
    if (path_.isEmpty()) return;
    lock_ = std::make_unique<QLockFile>(path_ + QStringLiteral(".lock"));
    // Never taken for stale while its copy runs; a killed copy's lock is, by its process id.
    lock_->setStaleLockTime(0);
    if (!lock_->tryLock(0)) path_.clear();
}

HeldGameStore::~HeldGameStore() = default;

bool HeldGameStore::Keep(const HeldGame& game, std::int64_t savedUnixMs, QString* why) {
    if (path_.isEmpty()) return true;
    kept_ = true;
    return WriteFileAtomically(path_, QByteArray::fromStdString(HeldGameText(game, savedUnixMs)),
                               why);
}

void HeldGameStore::Remove() {
    if (path_.isEmpty() || !kept_) return;
    kept_ = false;
    QFile::remove(path_);
}

std::optional<StoredHeldGame> HeldGameStore::Load(QString* why) {
    if (path_.isEmpty() || !QFileInfo::exists(path_)) return std::nullopt;
    // Whatever is there is ours to replace or remove from now on.
    kept_ = true;
    QByteArray bytes;
    // One byte past the limit, so that a longer file is refused as too long.
    QString error;
    std::string reason;
    std::optional<StoredHeldGame> stored;
    if (ReadFileHead(path_, static_cast<qint64>(kMaxHeldGameBytes) + 1, &bytes, &error))
        stored = ReadHeldGameText(std::string_view(bytes.constData(), std::size_t(bytes.size())),
                                  &reason);
    else
        reason = error.toStdString();
    if (!stored) {
        if (why) *why = QString::fromStdString(reason);
        Remove();
    }
    return stored;
}

}  // namespace tolvan
