/*
 * Turns SIGTERM, SIGINT and the end of standard input into one Stopped emission handled inside the
 * Qt event loop. The signal handler only writes a byte to a non-blocking self-pipe; a
 * QSocketNotifier on the pipe's read end then calls Fire from the event loop. A second notifier
 * watches standard input and calls ReadStdin, which throws data away and fires on end or error.
 * The fired_ flag lets Stopped be emitted at most once, however many sources trigger.
 */
#include "StopSignal.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>

namespace {

// The self-pipe: the handler may only write a byte.
int g_pipe[2] = {-1, -1};

void OnSignal(int) {
    const char byte = 1;
    // The pipe is non-blocking, so a full pipe makes this write fail rather than stall the
    // handler; its result is ignored because one byte already waiting is enough to wake the
    // notifier.
    [[maybe_unused]] const ssize_t written = write(g_pipe[1], &byte, 1);
}

}  // namespace

StopSignal::StopSignal(QObject* parent) : QObject(parent) {
    // If the pipe cannot be made, the signals keep their default action and only the end of
    // standard input stops the tool.
    if (pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) == 0) {
        struct sigaction action {};
        action.sa_handler = OnSignal;
        sigaction(SIGTERM, &action, nullptr);
        sigaction(SIGINT, &action, nullptr);
        signalNotifier_ = std::make_unique<QSocketNotifier>(g_pipe[0], QSocketNotifier::Read);
        connect(signalNotifier_.get(), &QSocketNotifier::activated, this, &StopSignal::Fire);
    }
    stdinNotifier_ = std::make_unique<QSocketNotifier>(STDIN_FILENO, QSocketNotifier::Read);
    connect(stdinNotifier_.get(), &QSocketNotifier::activated, this, &StopSignal::ReadStdin);
}

StopSignal::~StopSignal() {
    // Restoring the defaults means a signal arriving after this object is gone ends the process
    // rather than writing to a pipe nobody watches.
    signal(SIGTERM, SIG_DFL);
    signal(SIGINT, SIG_DFL);
}

// Whatever comes on standard input is read and ignored; its end stops the tool.
void StopSignal::ReadStdin() {
    std::array<char, 256> buffer{};
    const ssize_t got = read(STDIN_FILENO, buffer.data(), buffer.size());
    // A return of 0 is end of input and a negative one is a read error; both count as the stop.
    if (got <= 0) {
        // End of input stays readable forever, so the notifier is switched off to keep it from
        // firing again on every loop pass.
        stdinNotifier_->setEnabled(false);
        Fire();
    }
}

void StopSignal::Fire() {
    // Repeat activations from the signal pipe or from stdin return here without emitting again.
    if (fired_) return;
    fired_ = true;
    emit Stopped();
}
