// Notes the longest time between two turns of the event loop: a timer of
// interval 0 fires once a turn.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <algorithm>

namespace tolvan {

class LoopProbe {
  public:
    LoopProbe() {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (last_.isValid()) longest_ = std::max(longest_, last_.nsecsElapsed());
            last_.start();
        });
    }
    void Start() {
        longest_ = 0;
        last_.invalidate();
        timer_.start();
    }
    double LongestMs() const { return longest_ / 1e6; }

  private:
    QTimer timer_;
    QElapsedTimer last_;
    qint64 longest_ = 0;
};

}  // namespace tolvan
