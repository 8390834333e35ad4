/*
 * Chooses the file a viewer saves to. ChooseSavePath reopens the dialog through ExecModal until
 * the player cancels or accepts a name. It adds the dialog's default suffix, then asks about
 * replacing an existing file. Answering no shows the dialog again rather than ending the save.
 */
#include "logs/SavePath.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

#include "shell/Modal.h"

namespace tolvan {
namespace {

bool MayWrite(const QString& path, QWidget* parent) {
    // A name that does not exist yet needs no question.
    if (!QFileInfo::exists(path)) return true;
    const QString question = QCoreApplication::translate("SavePath", "%1 已經存在。\n要取代它嗎？")
                                 .arg(QDir::toNativeSeparators(QFileInfo(path).fileName()));
    return AskYesNo(parent, question);
}

}  // namespace

QString WithDefaultSuffix(const QString& path, const QString& suffix) {
    // Only the file name is checked, so a dot in a folder name does not count. With "txt", "log"
    // becomes "log.txt" while "log.old" stays. An empty suffix leaves every path as it is.
    if (suffix.isEmpty() || QFileInfo(path).fileName().contains(QLatin1Char('.'))) return path;
    return path + QLatin1Char('.') + suffix;
}

QString SuggestedLogFileName(const QString& title, const QDateTime& when) {
    return title + when.toString(QStringLiteral("-yyyyMMdd-HHmm")) + QStringLiteral(".txt");
}

QString DefaultSaveFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // If the documents location is empty or not an existing folder, the save starts in the home
    // folder.
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QString ChooseSavePath(QFileDialog& dialog, QWidget* parent) {
    while (ExecModal(dialog) == QDialog::Accepted) {
        const QString chosen = dialog.selectedFiles().value(0);
        // An accepted dialog names a file; a folder here means nothing was picked.
        if (chosen.isEmpty() || QFileInfo(chosen).isDir()) return {};
        const QString path = WithDefaultSuffix(chosen, dialog.defaultSuffix());
        // The question is asked about the path with the suffix added, which is the file actually
        // written.
        if (MayWrite(path, parent)) return path;
    }
    return {};
}

}  // namespace tolvan
