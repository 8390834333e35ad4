// A log kept in memory: every line until the cap, then the oldest quarter
// makes way and one note at the top says how many lines went, so a peer that
// floods the chat cannot make the log grow without end.
#pragma once

#include <QString>
#include <QStringList>

namespace tolvan {

inline constexpr qsizetype kLogLineCap = 10000;

class LogLines {
  public:
    explicit LogLines(qsizetype cap = kLogLineCap) : cap_(cap) {}

    // True when older lines made way for this one (a view shows Lines() again).
    bool Append(const QString& line);
    const QStringList& Lines() const { return lines_; }
    qsizetype Dropped() const { return dropped_; }

  private:
    qsizetype cap_;
    qsizetype dropped_ = 0;
    QStringList lines_;
};

// The note that stands for `count` lines dropped from the top of a log.
QString DroppedLinesNote(qsizetype count);

}  // namespace tolvan
