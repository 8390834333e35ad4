// Closes a TCP connection without losing what was sent on it.
#pragma once

#include <chrono>

class QTcpSocket;

namespace tolvan {

// Takes over `socket` (whose signals must already be disconnected from its
// former user): writes out what is still queued, then half-closes so the
// peer sees the end of the data, and reads and discards until the peer
// closes too. Reading on avoids the reset that closing with unread input
// would send, which could destroy data the peer has not read yet. The socket
// is deleted when the peer has closed, or after `timeout` at the latest.
void StartLingeringClose(QTcpSocket* socket, std::chrono::milliseconds timeout);

}  // namespace tolvan
