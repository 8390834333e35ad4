#include "shell/QuitSignals.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>

namespace tolvan {
namespace {

constexpr std::array kQuitSignals{SIGTERM, SIGINT, SIGHUP};

// The pair's two ends: the handler writes into [0], the event loop reads [1].
int gSignalFds[2] = {-1, -1};

// Only async-signal-safe calls here: one write, errno kept.
extern "C" void OnQuitSignal(int signal) {
    const int saved = errno;
    const char byte = static_cast<char>(signal);
    // A full pair already holds a quit request; this one may go.
    [[maybe_unused]] const ssize_t written = ::write(gSignalFds[0], &byte, 1);
    errno = saved;
}

bool SetHandler(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls go on, so no caller sees EINTR because of us.
    action.sa_flags = SA_RESTART;
    return sigaction(signal, &action, nullptr) == 0;
}

}  // namespace

QuitSignals::QuitSignals(QObject* parent) : QObject(parent) {
    if (gSignalFds[0] != -1) return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, gSignalFds) != 0) {
        gSignalFds[0] = gSignalFds[1] = -1;
        return;
    }
    notifier_ = new QSocketNotifier(gSignalFds[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &QuitSignals::Read);
    for (const int signal : kQuitSignals) SetHandler(signal, OnQuitSignal);
}

QuitSignals::~QuitSignals() {
    if (!notifier_) return;
    for (const int signal : kQuitSignals) SetHandler(signal, SIG_DFL);
    delete notifier_;
    ::close(gSignalFds[0]);
    ::close(gSignalFds[1]);
    gSignalFds[0] = gSignalFds[1] = -1;
}

void QuitSignals::Read() {
    char byte = 0;
    while (::read(gSignalFds[1], &byte, 1) == 1) emit Requested(static_cast<unsigned char>(byte));
}

}  // namespace tolvan
