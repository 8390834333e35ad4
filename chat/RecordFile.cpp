#include "chat/RecordFile.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace tolvan {

QString GamesFolder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                           QStringLiteral("/Tolvan/games");
    QDir().mkpath(folder);
    return folder;
}

QString NewGameFilePath(const QDateTime& when) {
    const QString stem =
        GamesFolder() + QLatin1Char('/') + when.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString path = stem + QStringLiteral(".pgn");
    for (int n = 2; QFile::exists(path); ++n) path = stem + QStringLiteral("-%1.pgn").arg(n);
    return path;
}

bool ReadFileHead(const QString& path, qint64 limit, QByteArray* bytes, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = file.errorString();
        return false;
    }
    *bytes = file.read(limit);
    return true;
}

}  // namespace tolvan
