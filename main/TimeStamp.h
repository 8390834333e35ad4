// The time stamp of log entries: the local time of day in the user's long
// time format, without a date and without a time-zone name.
#pragma once

#include <QLocale>
#include <QString>
#include <QTime>

namespace tolvan {

// The locale's long time format with every time-zone field taken out.
QString LongTimeFormatWithoutZone(const QLocale& locale);

// QLocale() is the user's locale unless a default has been set (tests fix one).
QString TimeStamp(const QTime& time, const QLocale& locale = QLocale());

}  // namespace tolvan
