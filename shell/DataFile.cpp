#include "shell/DataFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tolvan {

QString DataFilePath(const QString& name, const QString& programDir) {
    const QDir dir(programDir);
    const QString beside = dir.filePath(name);
    if (QFileInfo::exists(beside)) return beside;
    // Relative to the program, so an installed tree can be moved as a whole.
    return QDir::cleanPath(dir.filePath(QStringLiteral(TOLVAN_DATA_DIR_FROM_BIN "/") + name));
}

QString DataFilePath(const QString& name) {
    return DataFilePath(name, QCoreApplication::applicationDirPath());
}

}  // namespace tolvan
