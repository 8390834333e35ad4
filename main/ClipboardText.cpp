#include "main/ClipboardText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace tolvan {
namespace {

// Another program's text comes over when it is asked for. Where it is offered
// as UTF-8 bytes, these are judged as they come; asked for as text, all of it
// would be decoded first.
bool ForeignBytesTooLong(const QMimeData& mime, qsizetype limit) {
    const QString utf8 = QStringLiteral("text/plain;charset=utf-8");
    return mime.hasFormat(utf8) && mime.data(utf8).size() > limit;
}

}  // namespace

std::optional<QByteArray> ClipboardTextUpTo(qsizetype limit) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* mime = clipboard->mimeData();
    if (!mime || !mime->hasText()) return QByteArray();
    if (!clipboard->ownsClipboard() && ForeignBytesTooLong(*mime, limit)) return std::nullopt;
    // Our own text is held as it was given, so its length costs nothing; and
    // every UTF-16 unit takes at least one byte in UTF-8.
    const QString text = mime->text();
    if (text.size() > limit) return std::nullopt;
    QByteArray bytes = text.toUtf8();
    if (bytes.size() > limit) return std::nullopt;
    return bytes;
}

}  // namespace tolvan
