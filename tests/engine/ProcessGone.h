// Whether a process has ended: no such process, or one that has ended and
// waits only to be reaped by whoever adopted it.
#pragma once

#include <signal.h>
#include <sys/types.h>

#include <QFile>
#include <cerrno>

namespace tolvan {

inline bool ProcessGone(qint64 pid) {
    if (kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) return true;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return true;
    // "pid (name) state ...": the state follows the name's closing parenthesis.
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    return close >= 0 && line.size() > close + 2 && line[close + 2] == 'Z';
}

}  // namespace tolvan
