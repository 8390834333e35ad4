// Positions written as xiangqi FEN, loaded with the side to move at the bottom.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "rules/Board.h"
#include "rules/Move.h"

namespace tolvan {

inline constexpr std::string_view kOpeningFen =
    "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w";

// Ranks from black's side to red's; red KABNRCP, black kabnrcp (E and H are taken
// for B and N); then "w" (red to move, the default) or "b". Black plays green.
// The side to move becomes the local player: with "b" the board is turned half a
// turn and mySide is 'g'. Fields after the side are ignored. On failure, nullopt
// and, when `error` is given, why.
std::optional<Position> PositionFromFen(std::string_view fen, std::string* error = nullptr);

// The position written back in the form PositionFromFen reads: the placement
// from black's side and "w" when the local player (the side to move) is red,
// "b" when it is green. FenFromPosition(*PositionFromFen(kOpeningFen)) is
// kOpeningFen.
std::string FenFromPosition(const Position& position);

// A local move in the FEN's own frame, files a..i from red's left and ranks 0..9
// from red's side, e.g. "h2e2"; for a position loaded by PositionFromFen.
std::string FenMoveText(const Position& position, Move move);

}  // namespace tolvan
