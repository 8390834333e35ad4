// Writes a log viewer's lines to a text file the way players expect to open
// it elsewhere: Big5, each line ended by CR LF; UTF-8 (with a byte-order mark)
// for a log holding characters that Big5 lacks, when the player takes it.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tolvan {

enum class LogEncoding { Big5, Utf8 };

// Whether Big5 holds every character of the lines (bytes of the peer that
// were not text go back as they came, so they fit).
bool LinesFitBig5(const QStringList& lines);

// The file's bytes: every line followed by CR LF.
QByteArray LogFileBytes(const QStringList& lines, LogEncoding encoding = LogEncoding::Big5);

// Replaces the file at path as a whole or not at all: on failure an earlier
// file of that name is left as it was and error says why.
bool SaveLines(const QStringList& lines, const QString& path, QString* error,
               LogEncoding encoding = LogEncoding::Big5);

}  // namespace tolvan
