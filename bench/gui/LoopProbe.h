// Notes the longest time between two turns of the event loop: a timer of
// interval 0 fires once a turn.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

namespace tolvan {

class LoopProbe {
  public:
    LoopProbe() {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (last_.isValid() && last_.nsecsElapsed() > longest_) {
                longest_ = last_.nsecsElapsed();
                longestAt_ = since_.nsecsElapsed();
            }
            last_.start();
        });
    }
    void Start() {
        longest_ = 0;
        longestAt_ = 0;
        last_.invalidate();
        since_.start();
        timer_.start();
    }
    double LongestMs() const { return longest_ / 1e6; }
    // When the longest gap ended, in milliseconds since Start.
    double LongestAtMs() const { return longestAt_ / 1e6; }

  private:
    QTimer timer_;
    QElapsedTimer last_;
    QElapsedTimer since_;
    qint64 longest_ = 0;
    qint64 longestAt_ = 0;
};

}  // namespace tolvan
