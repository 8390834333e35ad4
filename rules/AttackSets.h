// What pieces attack, as sets of squares, with any occupancy the caller sets
// up (a piece lifted off, a square filled back): the repetition rule weighs
// attacks that the move judge, which answers one move at a time, cannot give.
#pragma once

#include "rules/Board.h"
#include "rules/SquareSet.h"

namespace tolvan {

// Free: the piece's pattern alone, wherever it stands; Confined: also kept to
// its palace or its own half, and a soldier that has not crossed the river
// only forward.
enum class Reach { Free, Confined };

// The squares `piece` standing on `from` attacks on `board` (only its
// occupancy counts, and the square `from` itself not at all). Red plays up the
// board (toward row 1), green down.
SquareSet AttackSet(const Board& board, Square from, PieceCode piece, Reach reach);

// The pieces of colour `red` on `board` that attack `target` (Confined).
SquareSet AttackersOf(const Board& board, Square target, bool red);

// Where the general of colour `red` stands; {0, 0} when it has none.
Square GeneralOf(const Board& board, bool red);

// Whether the general of colour `red` is attacked by the other colour.
bool GeneralInCheck(const Board& board, bool red);

// Pieces of either colour that alone stand between the general of colour `red`
// and an enemy chariot, horse, elephant or cannon that would attack it without
// them (for a cannon, either of two): pinned pieces, or pieces whose move
// uncovers check.
SquareSet GeneralBlockers(const Board& board, bool red);

}  // namespace tolvan
