// Every move the local player may make, judged exactly as the game judges one.
#pragma once

#include "rules/Candidates.h"
#include "rules/Check.h"
#include "rules/Legality.h"
#include "rules/Move.h"

namespace tolvan {

// Calls visit(move) for each move of the local piece on `from` that IsLegalMove
// (mine = true) accepts and ExposesOwnGeneral does not refuse; nothing when no
// local piece stands there. The board is written only while a move is tried and
// is as it was whenever visit runs.
template <class Visit>
void ForEachLegalMoveFrom(Position& position, Square from, Visit&& visit) {
    if (!position.IsMine(position.board[from])) return;
    ForEachCandidate(position.board, from, [&](Square to) {
        if (IsLegalMove(position, from.col, from.row, to.col, to.row, true) &&
            !ExposesOwnGeneral(position, from.col, from.row, to.col, to.row)) {
            visit(Move{from, to});
        }
        return false;
    });
}

// The same for every local piece.
template <class Visit>
void ForEachLegalMove(Position& position, Visit&& visit) {
    for (int col = 1; col <= kColumns; ++col)
        for (int row = 1; row <= kRows; ++row) ForEachLegalMoveFrom(position, {col, row}, visit);
}

}  // namespace tolvan
