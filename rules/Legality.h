// The movement rules of every piece, for either side's direction of play.
#pragma once

#include "rules/Board.h"

namespace tolvan {

// Whether the piece on (fromCol, fromRow) may move to (toCol, toRow) by its kind's
// rule and the destination rule. `mine` says whose piece it is: the local player's
// (playing up the board, colour `mySide`) or the opponent's (playing down, the
// other colour); the code on the from-square gives only the kind. Does not ask
// whether the mover's own general is left attacked. Both squares must be on the
// board.
bool IsLegalMove(const Position& position, int fromCol, int fromRow, int toCol, int toRow,
                 bool mine);

}  // namespace tolvan
