#include "logs/AtomicFile.h"

#include <QSaveFile>

namespace tolvan {
namespace {

// Writes until done or refused; a short write is retried so that the
// refusal, and its reason (a full disk, say), comes to light.
bool WriteAll(QSaveFile& file, const QByteArray& bytes) {
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 count = file.write(bytes.constData() + written, bytes.size() - written);
        if (count <= 0) return false;
        written += count;
    }
    return true;
}

}  // namespace

// QSaveFile writes beside the target and renames only on success. It is opened
// unbuffered because a short write during QSaveFile's own final flush goes
// unnoticed and the cut-off file would replace the old one.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* reason) {
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && WriteAll(file, bytes) &&
        file.commit())
        return true;
    if (reason) *reason = file.errorString();
    return false;
}

}  // namespace tolvan
