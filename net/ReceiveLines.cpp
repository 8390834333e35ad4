#include "net/ReceiveLines.h"

#include <span>
#include <string_view>

#include "net/HandleLine.h"
#include "net/LineFramer.h"
#include "net/WSocket.h"

namespace tolvan {

void ReceiveLines(WSocket& socket, LineFramer& framer,
                  const std::function<void(std::string_view)>& onLine) {
    std::span<char> space = framer.FreeSpace();
    const qint64 n = socket.Receive(space.data(), static_cast<qint64>(space.size()));
    if (n < 1) return;
    framer.Commit(static_cast<std::size_t>(n), onLine);
}

void ReceiveLines(WSocket& socket, LineFramer& framer, LinkMessageHandler& link,
                  GameMessageHandler& game) {
    ReceiveLines(socket, framer, [&](std::string_view line) { HandleLine(line, link, game); });
}

}  // namespace tolvan
