// Writes a log viewer's lines to a text file the way players expect to open
// it elsewhere: Big5, each line ended by CR LF.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tolvan {

// The file's bytes: every line in Big5 followed by CR LF.
QByteArray LogFileBytes(const QStringList& lines);

// Replaces the file at path as a whole or not at all: on failure an earlier
// file of that name is left as it was and error says why.
bool SaveLines(const QStringList& lines, const QString& path, QString* error);

}  // namespace tolvan
