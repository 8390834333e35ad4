// Every move the local player may make, judged exactly as the game judges one.
#pragma once

#include "rules/Candidates.h"
#include "rules/Check.h"
#include "rules/Legality.h"
#include "rules/Move.h"

namespace tolvan {

// Calls visit(move) for each move of a local piece that IsLegalMove (mine = true)
// accepts and ExposesOwnGeneral does not refuse. The board is written only while a
// move is tried and is as it was whenever visit runs.
template <class Visit>
void ForEachLegalMove(Position& position, Visit&& visit) {
    for (int col = 1; col <= kColumns; ++col) {
        for (int row = 1; row <= kRows; ++row) {
            const Square from{col, row};
            if (!position.IsMine(position.board[from])) continue;
            ForEachCandidate(position.board, from, [&](Square to) {
                if (IsLegalMove(position, col, row, to.col, to.row, true) &&
                    !ExposesOwnGeneral(position, col, row, to.col, to.row)) {
                    visit(Move{from, to});
                }
                return false;
            });
        }
    }
}

}  // namespace tolvan
