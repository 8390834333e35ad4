// Which of the opponent's pieces a move chases: attacks it newly makes on
// pieces that are not truly protected, as the Asian Xiangqi Federation rules
// count them (and Fairy-Stockfish judges them). A chariot attacked by a horse
// or a cannon counts even when protected; so do a chariot, cannon or horse
// attacked by an elephant or an advisor. The general and soldiers that have
// not crossed the river are never chased. A defender that a pin or the facing
// generals tie down does not protect.
#pragma once

#include <array>

#include "rules/Board.h"
#include "rules/Move.h"
#include "rules/SquareSet.h"

namespace tolvan {

// The position after the move and what the rules know of the one before it.
struct ChaseInput {
    const Board& board;                 // after the move
    Move move;                          // the mover's move, red's frame
    bool captured = false;              // whether it took a piece
    bool victimRed = false;             // the colour now to move, whose pieces may be chased
    std::array<SquareSet, 2> blockers;  // GeneralBlockers after the move, [0] red, [1] green
    SquareSet victimBlockersBefore;     // the victim's GeneralBlockers before the move
};

// The squares of the victim's pieces the move chases.
SquareSet ChasedBy(const ChaseInput& input);

}  // namespace tolvan
