// The receiving end of the link: what to do when the connection's socket
// says data is available.
#pragma once

#include <functional>
#include <string_view>

namespace tolvan {

class LineFramer;
class GameMessageHandler;
class LinkMessageHandler;
class WSocket;

// Reads what fits into the framer's free space and hands every line it
// completes to HandleLine, in order: the link's own lines to `link`, the
// game's to `game`. Does nothing when the socket has no
// bytes. The socket raises dataAvailable again while bytes remain.
void ReceiveLines(WSocket& socket, LineFramer& framer, LinkMessageHandler& link,
                  GameMessageHandler& game);
// The same, each line to `onLine` instead, for a reader that judges lines first.
void ReceiveLines(WSocket& socket, LineFramer& framer,
                  const std::function<void(std::string_view)>& onLine);

}  // namespace tolvan
