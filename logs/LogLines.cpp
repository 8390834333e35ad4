#include "logs/LogLines.h"

#include <QCoreApplication>

namespace tolvan {

QString DroppedLinesNote(qsizetype count) {
    return QCoreApplication::translate("LogLines", "（較早的 %1 行記錄已略去）").arg(count);
}

bool LogLines::Append(const QString& line) {
    lines_.append(line);
    if (lines_.size() <= cap_) return false;
    // Cut a quarter at once, so that the cost of cutting is spread thin.
    const qsizetype note = dropped_ > 0 ? 1 : 0;
    const qsizetype cut = lines_.size() - cap_ * 3 / 4;
    lines_.remove(0, cut);
    dropped_ += cut - note;
    lines_.prepend(DroppedLinesNote(dropped_));
    return true;
}

}  // namespace tolvan
