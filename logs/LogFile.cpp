/*
 * Turns a log viewer's lines into file bytes and saves them. LinesFitBig5 converts each line to
 * Big5 and treats every extra "?" as a character Big5 lacks. LogFileBytes encodes each line in the
 * chosen encoding and ends it with CR LF. SaveLines builds those bytes and hands them to
 * WriteFileAtomically, wrapping any failure reason in a translated message that names the path.
 */
#include "logs/LogFile.h"

#include <QCoreApplication>
#include <QDir>
#include <algorithm>
#include <string>

#include "logs/AtomicFile.h"
#include "text/Big5.h"
#include "text/ByteStandIn.h"

namespace tolvan {
namespace {

QString SaveFailure(const QString& path, const QString& reason) {
    return QCoreApplication::translate("LogFile", "無法儲存檔案「%1」：%2")
        .arg(QDir::toNativeSeparators(path), reason);
}

std::string LineInBig5(const QString& line) {
    const QByteArray utf8 = line.toUtf8();
    // Bytes of the peer that were not text go back into the file as they came.
    return Utf8ToBig5KeepingBytes(std::string_view(utf8.constData(), utf8.size()));
}

}  // namespace

// Big5 writes "?" for what it lacks; its two-byte characters never hold one.
bool LinesFitBig5(const QStringList& lines) {
    for (const QString& line : lines) {
        const std::string big5 = LineInBig5(line);
        // Each "?" already in the line must come out as exactly one "?". For "a?b" with one
        // character Big5 lacks, the result holds two and the line holds one, so the lines do not
        // fit.
        if (std::count(big5.begin(), big5.end(), '?') != line.count(QLatin1Char('?'))) return false;
    }
    return true;
}

QByteArray LogFileBytes(const QStringList& lines, LogEncoding encoding) {
    QByteArray bytes;
    // Only UTF-8 files begin with the byte-order mark. Big5 files have no prefix, so an empty list
    // gives an empty Big5 file.
    if (encoding == LogEncoding::Utf8) bytes.append("\xEF\xBB\xBF");
    for (const QString& line : lines) {
        const std::string text = encoding == LogEncoding::Big5
                                     ? LineInBig5(line)
                                     : ShownText(line.toUtf8().toStdString());
        bytes.append(text.data(), static_cast<qsizetype>(text.size()));
        // Every line ends with CR LF, the last one included.
        bytes.append("\r\n");
    }
    return bytes;
}

bool SaveLines(const QStringList& lines, const QString& path, QString* error,
               LogEncoding encoding) {
    QString reason;
    if (WriteFileAtomically(path, LogFileBytes(lines, encoding), &reason)) return true;
    // The caller may pass a null error pointer. The reason is shown together with the path in
    // native separators.
    if (error) *error = SaveFailure(path, reason);
    return false;
}

}  // namespace tolvan
