// Builds the outgoing lines, as UTF-8 text without the CR LF; SendLine adds
// the line end and converts to Big5.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "net/MessageHandler.h"
#include "text/Hex64.h"

namespace tolvan {

std::string FormatChat(std::string_view text);           // "cht" + text
std::string FormatEgg(std::string_view value);           // "egg1", "egg2"
std::string FormatNewGame(int timeIndex, int handicap);  // "new21"
std::string FormatClock(int seconds);                    // "clk59"
// Squares in the sender's own view; the text as it is to be shown.
std::string FormatMove(int fromCol, int fromRow, int toCol, int toRow, std::string_view text);

// Extension lines (all ASCII but the UTF-8 chat).
std::string FormatChatUtf8(std::string_view text);  // "chu" + UTF-8 text, sent as it is
std::string FormatGameId(std::uint64_t id);         // "gid" + 16 hex digits
// "rsm" alone when no game is held, else "rsm" + id, move count, digest.
std::string FormatResumeOffer(const std::optional<ResumeOffer>& offer);
// "bye" + the id of the game the sender holds and will come back to; "bye"
// alone when it holds none.
std::string FormatLeaving(std::uint64_t heldId);
std::string FormatDigest(int moveCount, std::uint64_t digest);  // "dig12,<16 hex>"
std::string FormatBoardsDiffer(int moveCount);                  // "dif12"

// The lines without an argument are the bare commands of Protocol.h:
// command::kDrawOffer, kDrawAccepted, kDrawRefused, kSurrender, kTimeUp, kWin,
// and the extension's command::kHeartbeat.

}  // namespace tolvan
