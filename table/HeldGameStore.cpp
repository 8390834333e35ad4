#include "table/HeldGameStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include "logs/AtomicFile.h"
#include "logs/RegularFile.h"
#include "shell/Translated.h"

namespace tolvan {

QString HeldGamePath() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                           QStringLiteral("/Tolvan");
    QDir().mkpath(folder);
    return folder + QStringLiteral("/held-game");
}

HeldGameStore::HeldGameStore(QString path) : path_(std::move(path)) {
    if (path_.isEmpty()) return;
    lock_ = std::make_unique<CopyLock>(path_ + QStringLiteral(".lock"));
    if (lock_->state() == CopyLock::State::HeldByAnother) path_.clear();
}

HeldGameStore::~HeldGameStore() = default;

QString HeldGameStore::WhyNotKept() const {
    if (!lock_ || Owned()) return {};
    if (lock_->state() == CopyLock::State::HeldByAnother)
        return QCoreApplication::translate("HeldGameStore",
                                           "同一個資料夾裡另一個執行中的 Tolvan 正在保留對局");
    return lock_->Why();
}

bool HeldGameStore::Keep(const HeldGame& game, std::int64_t savedUnixMs, QString* why) {
    if (!lock_) return true;
    if (!Owned()) {
        if (why) *why = WhyNotKept();
        return false;
    }
    // A failed write leaves what was there, which is ours only if it was before.
    if (!WriteFileAtomically(path_, QByteArray::fromStdString(HeldGameText(game, savedUnixMs)),
                             why))
        return false;
    kept_ = true;
    return true;
}

void HeldGameStore::Remove() {
    if (!Owned() || !kept_) return;
    kept_ = false;
    QFile::remove(path_);
}

std::optional<StoredHeldGame> HeldGameStore::Load(QString* said) {
    if (path_.isEmpty()) return std::nullopt;
    QByteArray bytes;
    QString why;
    FileProblem problem = FileProblem::None;
    // One byte past the limit, so that a longer file is refused as too long.
    if (!ReadFileHead(path_, static_cast<qint64>(kMaxHeldGameBytes) + 1, &bytes, &why, &problem)) {
        // Not a broken file but one this copy cannot judge: the player may mend it.
        if (problem != FileProblem::Missing && said)
            *said = QCoreApplication::translate("HeldGameStore",
                                                "無法讀取保留的對局檔案，檔案留在原處：") +
                    why;
        return std::nullopt;
    }
    // Whatever was read is ours to replace or remove from now on.
    kept_ = Owned();
    UiText reason;
    std::optional<StoredHeldGame> stored =
        ReadHeldGameText(std::string_view(bytes.constData(), std::size_t(bytes.size())), &reason);
    if (stored) return stored;
    const bool removed = Owned() && QFile::remove(path_);
    kept_ = false;
    if (said)
        *said =
            (removed ? QCoreApplication::translate("HeldGameStore", "保留的對局檔案有誤，已刪除：")
                     : QCoreApplication::translate("HeldGameStore", "保留的對局檔案有誤：")) +
            Translated(reason);
    return std::nullopt;
}

}  // namespace tolvan
