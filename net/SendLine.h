// Writing one protocol line to a socket.
#pragma once

#include <string_view>

namespace tolvan {

class WSocket;

// Writes the UTF-8 text as Big5 with CR LF, without waiting. Nothing is sent
// when no connection is up. Spacing lines apart is the Session's outbox's.
void SendLine(WSocket& socket, std::string_view utf8Line);

}  // namespace tolvan
