// Whether a move may be played: the local player's, judged before it is made,
// and the opponent's, judged when it arrives.
#pragma once

#include "rules/Board.h"
#include "rules/Move.h"

namespace tolvan {

// A local move the game accepts: both squares on the board, the movement rules
// obeyed, and the local general not left attacked. Trial moves are undone.
bool IsAcceptableLocalMove(Position& position, Move move);

// A received move: the peer's own piece on the from-square, the movement rules
// obeyed in its direction of play, and its general not left attacked, unless
// the move takes the local general (which ends the game).
bool IsAcceptableOpponentMove(const Position& position, Move move);

// Whether the opponent has no legal move left after a local move, and its
// general is not attacked: the opponent cannot move and loses.
bool IsStalemate(Position& position);

}  // namespace tolvan
