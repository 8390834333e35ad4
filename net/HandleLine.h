// Routes one received line (without its CR LF) to the handler of its command.
#pragma once

#include <string_view>

#include "net/MessageHandler.h"

namespace tolvan {

// The command is the first three bytes. An unknown command, a line shorter
// than three bytes, or a line whose number fields do not convert or lie
// outside what the message allows is dropped without calling anything.
// The link's own lines go to `link`, the game's to `game`.
void HandleLine(std::string_view line, LinkMessageHandler& link, GameMessageHandler& game);
inline void HandleLine(std::string_view line, MessageHandler& handler) {
    HandleLine(line, handler, handler);
}

}  // namespace tolvan
