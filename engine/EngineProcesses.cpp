#include "engine/EngineProcesses.h"

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QList>
#include <QPointer>

namespace tolvan {
namespace {

// A SIGKILLed process is reaped at once; this only bounds a kernel that lags.
constexpr std::chrono::milliseconds kKillWait{1000};

QList<QPointer<QProcess>>& Tracked() {
    static QList<QPointer<QProcess>> tracked;
    return tracked;
}

// The processes still running; destroyed and finished ones are let go.
QList<QProcess*> RunningNow() {
    QList<QProcess*> running;
    QList<QPointer<QProcess>>& tracked = Tracked();
    tracked.removeIf([](const QPointer<QProcess>& p) { return !p; });
    for (QProcess* process : tracked) {
        if (process->state() != QProcess::NotRunning) running.append(process);
    }
    return running;
}

void TieToQuit() {
    static QPointer<QCoreApplication> tied;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || tied == app) return;
    tied = app;
    QObject::connect(app, &QCoreApplication::aboutToQuit, app, &EngineProcesses::EndAll);
}

// Waits for each process in turn, all against one deadline; true when all ended.
bool WaitAll(const QList<QProcess*>& processes, std::chrono::milliseconds wait) {
    const QDeadlineTimer deadline(wait);
    bool allEnded = true;
    for (QProcess* process : processes) {
        if (process->state() == QProcess::NotRunning) continue;
        const int left = static_cast<int>(std::max<qint64>(deadline.remainingTime(), 0));
        if (!process->waitForFinished(left)) allEnded = false;
    }
    return allEnded;
}

}  // namespace

void EngineProcesses::DieWithProgram(QProcess& process) {
    const pid_t parent = getpid();
    // In the child, between fork and exec: only async-signal-safe calls.
    process.setChildProcessModifier([parent] {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The parent may have ended before the request was made.
        if (getppid() != parent) _exit(127);
    });
}

void EngineProcesses::Track(QProcess* process) {
    // Those gone or ended are let go of here too, so the list stays as short
    // as the engines running.
    Tracked().removeIf(
        [](const QPointer<QProcess>& p) { return !p || p->state() == QProcess::NotRunning; });
    Tracked().append(process);
    TieToQuit();
}

void EngineProcesses::EndAll() {
    const QList<QProcess*> running = RunningNow();
    if (running.isEmpty()) return;
    for (QProcess* process : running) {
        // The program is ending: the engines' own ends are not news to anyone.
        process->blockSignals(true);
        process->write("quit\n");
        process->closeWriteChannel();
    }
    if (WaitAll(running, kQuitWait)) return;
    for (QProcess* process : running) {
        if (process->state() != QProcess::NotRunning) process->terminate();
    }
    if (WaitAll(running, kTerminateWait)) return;
    for (QProcess* process : running) {
        if (process->state() != QProcess::NotRunning) process->kill();
    }
    WaitAll(running, kKillWait);
}

int EngineProcesses::Running() {
    return static_cast<int>(RunningNow().size());
}

}  // namespace tolvan
