// A set of board squares, one bit per cell (CellIndex order), for the rules
// that reason about many squares at once: attacks, defenders, chased pieces.
#pragma once

#include <bitset>

#include "rules/Board.h"
#include "rules/Move.h"

namespace tolvan {

using SquareSet = std::bitset<kCells>;

constexpr int CellOf(Square s) {
    return CellIndex(s.col, s.row);
}
constexpr Square SquareAt(int cell) {
    return {cell / kRows + 1, cell % kRows + 1};
}

// Calls visit(cell) for every member, lowest cell first.
template <class Visit>
void ForEachCell(const SquareSet& set, Visit&& visit) {
    for (std::size_t i = set._Find_first(); i < set.size(); i = set._Find_next(i)) {
        visit(static_cast<int>(i));
    }
}

// The pieces of one colour.
SquareSet PiecesOf(const Board& board, bool red);

// The pieces of one colour and kind.
SquareSet PiecesOf(const Board& board, bool red, Kind kind);

// A set's members carried back across a move: what stands on move.to now
// stood on move.from before it.
SquareSet BeforeMove(SquareSet set, Move move);

}  // namespace tolvan
