// Waiting in a test on the real event loop, with a probe timer that shows the
// loop kept turning while the engine was waited for.
#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <functional>

namespace tolvan {

struct LoopTurns {
    bool done = false;
    int ticks = 0;            // turns of a 10 ms probe timer
    qint64 longestGapMs = 0;  // the longest time between two of them
};

inline LoopTurns WaitTurning(const std::function<bool()>& done, int timeoutMs) {
    LoopTurns turns;
    if (done()) {
        turns.done = true;
        return turns;
    }
    QEventLoop loop;
    QElapsedTimer sinceTick;
    sinceTick.start();
    QTimer probe;
    probe.setInterval(10);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        ++turns.ticks;
        turns.longestGapMs = std::max(turns.longestGapMs, sinceTick.restart());
        if (done()) loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    probe.start();
    loop.exec();
    turns.done = done();
    return turns;
}

}  // namespace tolvan
