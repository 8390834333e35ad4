// Local moves written in Chinese move notation, and their form on the wire.
#pragma once

#include <string>
#include <string_view>

#include "rules/Board.h"

namespace tolvan {

// Added after the notation of a move that gives check, and after that of one that
// also mates. The peer takes "無棋" anywhere in a move text as its defeat.
inline constexpr std::string_view kCheckEnding = "，將軍!";
inline constexpr std::string_view kMateEnding = " 你無棋了!";

// The piece's name, the file it starts from, and its action, e.g. 炮二平五. Files
// count from the local player's right. Call it before the move is made: the piece
// is read from the from-square. The text is UTF-8.
std::string MoveNotation(const Position& position, int fromCol, int fromRow, int toCol, int toRow);

// Every non-overlapping occurrence of pattern, left to right, replaced; text a
// replacement brought in is not searched again. An empty pattern is never found.
std::string ReplaceAll(std::string_view text, std::string_view pattern,
                       std::string_view replacement);

// The wire form of a move text: the numerals 一..九 become the digits 1..9.
std::string NumeralsToDigits(std::string_view moveText);

}  // namespace tolvan
