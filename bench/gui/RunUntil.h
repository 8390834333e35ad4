// Runs the event loop until `done` holds or the time runs out; false when it ran out.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <functional>

namespace tolvan {

inline bool RunUntil(const std::function<bool()>& done, int timeoutMs = 10000) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

}  // namespace tolvan
