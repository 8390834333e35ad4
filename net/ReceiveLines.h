// The receiving end of the link: what to do when the connection's socket
// says data is available.
#pragma once

namespace tolvan {

class LineFramer;
class MessageHandler;
class WSocket;

// Reads what fits into the framer's free space and hands every line it
// completes to HandleLine, in order. Does nothing when the socket has no
// bytes. The socket raises dataAvailable again while bytes remain.
void ReceiveLines(WSocket& socket, LineFramer& framer, MessageHandler& handler);

}  // namespace tolvan
