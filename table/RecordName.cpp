#include "table/RecordName.h"

#include <QCoreApplication>
#include <vector>

namespace tolvan {
namespace {

constexpr int kMaxNameLength = 32;

bool Opens(QChar c) {
    return c == u'(' || c == u'（' || c == u'[' || c == u'【';
}

bool Closes(QChar c) {
    return c == u')' || c == u'）' || c == u']' || c == u'】';
}

// Han characters are words of their own; other runs end at a space or a bracket.
bool JoinsNext(QChar before, QChar after) {
    const auto inWord = [](QChar c) {
        return !c.isSpace() && !Opens(c) && !Closes(c) && c.script() != QChar::Script_Han;
    };
    return inWord(before) && inWord(after);
}

// Cut at the room's end, within a word: brackets left open there go, and so
// does half a character.
QString HardCut(const QString& name) {
    QString kept = name.left(kMaxNameLength);
    if (kept.back().isHighSurrogate()) kept.chop(1);
    std::vector<qsizetype> open;
    for (qsizetype i = 0; i < kept.size(); ++i) {
        if (Opens(kept[i])) open.push_back(i);
        if (Closes(kept[i]) && !open.empty()) open.pop_back();
    }
    for (auto i = open.rbegin(); i != open.rend(); ++i) kept.remove(*i, 1);
    return kept;
}

// A long name is cut where a word or a bracketed part ends, so that no
// bracket is left open; one word longer than the room is cut where it must.
QString CutName(const QString& name) {
    if (name.size() <= kMaxNameLength) return name;
    int open = 0;
    int cut = 0;
    for (int i = 0; i < kMaxNameLength; ++i) {
        if (Opens(name[i])) ++open;
        if (Closes(name[i]) && open > 0) --open;
        if (open == 0 && !JoinsNext(name[i], name[i + 1])) cut = i + 1;
    }
    const QString kept = name.left(cut).trimmed();
    return kept.isEmpty() ? HardCut(name) : kept;
}

QString PlainName(const QString& given, const QString& unknown) {
    const QString name = given.trimmed();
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
    return CutName(plain);
}

QString FilePart(const std::optional<std::string>& tag, const QString& unknown) {
    return PlainName(tag ? QString::fromStdString(*tag) : QString(), unknown);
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

QString GameFileStem(const QDateTime& started, const QString& opponent) {
    const QString when = started.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString who = PlainName(opponent, QString());
    return who.isEmpty() ? when : when + QLatin1Char('-') + who;
}

}  // namespace tolvan
