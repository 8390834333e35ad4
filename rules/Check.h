// Check given, check suffered, and checkmate of the opponent, all in the local
// player's view: the local general in the bottom palace, the opponent's at the top.
#pragma once

#include "rules/Board.h"

namespace tolvan {

// Winning: the general in the top palace, tried against the local player's pieces
// moving as theirs. Losing: the general in the bottom palace, tried against the
// opponent's pieces moving as theirs.
enum class AttackMode { Winning, Losing };

// Whether some piece of the other colour than the general found in the mode's
// palace could move onto it now. Two generals facing on an open column count as
// attacked in both modes. False when that palace holds no general.
bool IsGeneralAttacked(const Position& position, AttackMode mode);

// Whether a local move (already accepted by IsLegalMove) must be refused: it lands
// on one of the local player's pieces, or leaves the local general attacked. The
// move is tried on the board and undone; the 90 cells are returned unchanged.
bool ExposesOwnGeneral(Position& position, int fromCol, int fromRow, int toCol, int toRow);

// Whether no move of any opponent piece leaves the top general unattacked. Asked
// right after a local move that gives check; trial moves are undone, and the 90
// cells are returned unchanged.
bool IsCheckmate(Position& position);

}  // namespace tolvan
