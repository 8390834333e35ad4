#include "table/RecordName.h"

#include <QCoreApplication>

namespace tolvan {
namespace {

constexpr int kMaxNameLength = 32;

QString FilePart(const std::optional<std::string>& tag, const QString& unknown) {
    const QString name = tag ? QString::fromStdString(*tag).trimmed() : QString();
    if (name.isEmpty() || name == QLatin1String("?")) return unknown;
    QString plain;
    for (const QChar c : name) {
        const bool unsafe = c.category() == QChar::Other_Control ||
                            c.category() == QChar::Other_Format ||
                            QStringLiteral("/\\:*?\"<>|").contains(c);
        plain += unsafe ? QLatin1Char('_') : c;
    }
    plain = plain.simplified();
    while (plain.startsWith(QLatin1Char('.'))) plain.remove(0, 1);
    if (plain.isEmpty()) return unknown;
    return plain.left(kMaxNameLength);
}

}  // namespace

QString SuggestedRecordName(const GameRecord& record, const QDate& today) {
    QDate date = today;
    if (const auto tag = TagValue(record, "Date")) {
        const QDate kept =
            QDate::fromString(QString::fromStdString(*tag), QStringLiteral("yyyy.MM.dd"));
        if (kept.isValid()) date = kept;
    }
    return QStringLiteral("%1-%2-%3.pgn")
        .arg(FilePart(TagValue(record, "Red"), QCoreApplication::translate("RecordName", "紅方")),
             FilePart(TagValue(record, "Black"), QCoreApplication::translate("RecordName", "綠方")),
             date.toString(QStringLiteral("yyyyMMdd")));
}

}  // namespace tolvan
