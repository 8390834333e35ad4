// Writing a file so that a failure leaves either the old file or the new one, never half of it.
#pragma once

#include <QByteArray>
#include <QString>

namespace tolvan {

// Replaces the file as a whole or not at all; on failure `reason` says why.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* reason);

}  // namespace tolvan
