// Files only their owner may read (a private key, the list of known peers):
// written whole or not at all, and never readable by others for a moment.
#pragma once

#include <QByteArray>
#include <QString>

namespace tolvan {

// Replaces the file at `path` as a whole with mode 0600; on failure `reason`
// says why and the old file, if any, stays.
bool WritePrivateFile(const QString& path, const QByteArray& bytes, QString* reason);

// Whether the regular file at `path` belongs to this user and nobody else
// may read or change it.
bool IsPrivateFile(const QString& path);

}  // namespace tolvan
