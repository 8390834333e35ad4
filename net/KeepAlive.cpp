#include "net/KeepAlive.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace tolvan {
namespace {

bool Set(int fd, int level, int name, int value) {
    return setsockopt(fd, level, name, &value, sizeof value) == 0;
}

}  // namespace

bool ApplyKeepAlive(qintptr descriptor, const KeepAliveTimes& times) {
    const int fd = static_cast<int>(descriptor);
    if (fd < 0) return false;
    bool ok = Set(fd, SOL_SOCKET, SO_KEEPALIVE, 1);
    ok = Set(fd, IPPROTO_TCP, TCP_KEEPIDLE, static_cast<int>(times.idle.count())) && ok;
    ok = Set(fd, IPPROTO_TCP, TCP_KEEPINTVL, static_cast<int>(times.interval.count())) && ok;
    ok = Set(fd, IPPROTO_TCP, TCP_KEEPCNT, times.count) && ok;
    // Also ends the keep-alive probing once the probes have gone this long
    // without an answer.
    ok = Set(fd, IPPROTO_TCP, TCP_USER_TIMEOUT, static_cast<int>(times.unacknowledged.count())) &&
         ok;
    return ok;
}

}  // namespace tolvan
