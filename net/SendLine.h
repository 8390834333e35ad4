// Sending one protocol line.
#pragma once

#include <chrono>
#include <string_view>

#include "net/Protocol.h"

namespace tolvan {

class WSocket;

// Sends the UTF-8 text as Big5 with CR LF, then blocks the calling thread for
// `pause` so that consecutive lines reach the peer spaced apart. Nothing is
// sent when no connection is up; the pause is kept all the same.
void SendLine(WSocket& socket, std::string_view utf8Line,
              std::chrono::milliseconds pause = kLinePause);

}  // namespace tolvan
