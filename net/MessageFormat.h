// Builds the outgoing lines, as UTF-8 text without the CR LF; SendLine adds
// the line end and converts to Big5.
#pragma once

#include <string>
#include <string_view>

namespace tolvan {

std::string FormatChat(std::string_view text);           // "cht" + text
std::string FormatEgg(std::string_view value);           // "egg1", "egg2"
std::string FormatNewGame(int timeIndex, int handicap);  // "new21"
std::string FormatClock(int seconds);                    // "clk59"
// Squares in the sender's own view; the text as it is to be shown.
std::string FormatMove(int fromCol, int fromRow, int toCol, int toRow, std::string_view text);

// The lines without an argument are the bare commands of Protocol.h:
// command::kDrawOffer, kDrawAccepted, kDrawRefused, kSurrender, kTimeUp, kWin.

}  // namespace tolvan
