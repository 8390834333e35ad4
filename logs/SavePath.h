// Choosing the file a viewer saves to. The dialog's own overwrite prompt is
// switched off and asked here instead, so the program and tests that answer
// the dialog take the same path and the player is never asked twice.
#pragma once

#include <QString>

class QDateTime;
class QFileDialog;
class QWidget;

namespace tolvan {

// Adds "." + suffix when the file name carries no extension of its own.
QString WithDefaultSuffix(const QString& path, const QString& suffix);

// The name a save offers first: the viewer's title and the minute of saving,
// "事件記錄-20261213-0914.txt".
QString SuggestedLogFileName(const QString& title, const QDateTime& when);

// The folder a save starts in: the user's documents folder, or home while there is none.
QString DefaultSaveFolder();

// Shows the dialog until the player picks a name and agrees to replace the
// file if it exists; empty when the player cancels.
QString ChooseSavePath(QFileDialog& dialog, QWidget* parent);

}  // namespace tolvan
