// Whether a move may be played: the local player's, judged before it is made,
// and the opponent's, judged when it arrives.
#pragma once

#include "rules/Board.h"
#include "rules/Move.h"

namespace tolvan {

// Why a local move is refused, if it is.
enum class MoveRefusal {
    None,
    Illegal,          // off the board, not the player's piece, or against the movement rules
    LeavesCheck,      // the player's own general would be attacked after it
    GeneralsFace,     // the two generals would face each other on an open file
};

// Judges a local move: both squares on the board, the movement rules obeyed,
// and the local general not left attacked. Trial moves are undone.
MoveRefusal JudgeLocalMove(Position& position, Move move);

// A local move the game accepts: JudgeLocalMove finds nothing against it.
bool IsAcceptableLocalMove(Position& position, Move move);

// A received move: the peer's own piece on the from-square, the movement rules
// obeyed in its direction of play, and its general not left attacked, unless
// the move takes the local general (which ends the game).
bool IsAcceptableOpponentMove(const Position& position, Move move);

// Whether the opponent has no legal move left after a local move, and its
// general is not attacked: the opponent cannot move and loses.
bool IsStalemate(Position& position);

}  // namespace tolvan
