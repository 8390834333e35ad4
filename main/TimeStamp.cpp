#include "main/TimeStamp.h"

namespace tolvan {

// Walks the pattern outside quotes: the zone fields go, and the flexible day
// period "B" (which this Qt prints literally) becomes the AM/PM designator.
QString LongTimeFormatWithoutZone(const QLocale& locale) {
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString out;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar ch = format.at(i);
        if (ch == QLatin1Char('\'')) quoted = !quoted;
        if (quoted) {
            out += ch;
        } else if (ch == QLatin1Char('B')) {
            if (i == 0 || format.at(i - 1) != QLatin1Char('B')) out += QStringLiteral("AP");
        } else if (ch != QLatin1Char('t')) {
            out += ch;
        }
    }
    // Brackets that held only the zone, and the blank before it.
    out.remove(QStringLiteral("[]"));
    out.remove(QStringLiteral("()"));
    return out.trimmed();
}

QString TimeStamp(const QTime& time, const QLocale& locale) {
    return locale.toString(time, LongTimeFormatWithoutZone(locale));
}

}  // namespace tolvan
