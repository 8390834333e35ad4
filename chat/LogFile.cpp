#include "chat/LogFile.h"

#include <QDir>
#include <QSaveFile>
#include <string>

#include "net/Big5.h"

namespace tolvan {
namespace {

QString SaveFailure(const QString& path, const QString& reason) {
    return QStringLiteral("無法儲存檔案「%1」：%2").arg(QDir::toNativeSeparators(path), reason);
}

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

QByteArray LogFileBytes(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) {
        const QByteArray utf8 = line.toUtf8();
        // Bytes of the peer that were not text go back into the file as they came.
        const std::string big5 =
            Utf8ToBig5KeepingBytes(std::string_view(utf8.constData(), utf8.size()));
        bytes.append(big5.data(), static_cast<qsizetype>(big5.size()));
        bytes.append("\r\n");
    }
    return bytes;
}

bool SaveLines(const QStringList& lines, const QString& path, QString* error) {
    // QSaveFile writes beside the target and renames only on success. It is
    // opened unbuffered because a short write during QSaveFile's own final
    // flush goes unnoticed and the cut-off file would replace the old one.
    QSaveFile file(path);
    const QByteArray bytes = LogFileBytes(lines);
    const bool saved = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
                       WriteAll(file, bytes) && file.commit();
    if (!saved && error) *error = SaveFailure(path, file.errorString());
    return saved;
}

}  // namespace tolvan
