#include "shell/DataFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tolvan {
namespace {

QString BesideOrInstalled(const QString& name, const QString& programDir,
                          const QString& installedFromBin) {
    const QDir dir(programDir);
    const QString beside = dir.filePath(name);
    if (QFileInfo::exists(beside)) return beside;
    // Relative to the program, so an installed tree can be moved as a whole.
    return QDir::cleanPath(dir.filePath(installedFromBin + QLatin1Char('/') + name));
}

}  // namespace

QString DataFilePath(const QString& name, const QString& programDir) {
    return BesideOrInstalled(name, programDir, QStringLiteral(TOLVAN_DATA_DIR_FROM_BIN));
}

QString DataFilePath(const QString& name) {
    return DataFilePath(name, QCoreApplication::applicationDirPath());
}

QString ModuleFilePath(const QString& name, const QString& programDir) {
    return BesideOrInstalled(name, programDir, QStringLiteral(TOLVAN_MODULE_DIR_FROM_BIN));
}

}  // namespace tolvan
