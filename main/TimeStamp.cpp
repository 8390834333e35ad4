#include "main/TimeStamp.h"

namespace tolvan {

QString LongTimeFormatWithoutZone(const QLocale& locale) {
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString out;
    bool quoted = false;
    for (QChar ch : format) {
        if (ch == QLatin1Char('\'')) quoted = !quoted;
        if (!quoted && ch == QLatin1Char('t')) continue;  // zone name or offset
        out += ch;
    }
    // Drop the blank or bracket that stood next to the zone, e.g. "HH:mm:ss t" or "(t)".
    out.replace(QStringLiteral("()"), QString());
    return out.simplified();
}

QString TimeStamp(const QTime& time, const QLocale& locale) {
    return locale.toString(time, LongTimeFormatWithoutZone(locale));
}

}  // namespace tolvan
