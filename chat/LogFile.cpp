#include "chat/LogFile.h"

#include <QDir>
#include <string>

#include "chat/AtomicFile.h"
#include "net/Big5.h"

namespace tolvan {
namespace {

QString SaveFailure(const QString& path, const QString& reason) {
    return QStringLiteral("無法儲存檔案「%1」：%2").arg(QDir::toNativeSeparators(path), reason);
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
    QString reason;
    if (WriteFileAtomically(path, LogFileBytes(lines), &reason)) return true;
    if (error) *error = SaveFailure(path, reason);
    return false;
}

}  // namespace tolvan
