#include "rules/SquareSet.h"

namespace tolvan {

SquareSet PiecesOf(const Board& board, bool red) {
    SquareSet set;
    const auto& cells = board.cells();
    for (int i = 0; i < kCells; ++i) {
        if (red ? IsRed(cells[i]) : IsGreen(cells[i])) set.set(i);
    }
    return set;
}

SquareSet PiecesOf(const Board& board, bool red, Kind kind) {
    SquareSet set;
    const auto& cells = board.cells();
    for (int i = 0; i < kCells; ++i) {
        const PieceCode p = cells[i];
        if ((red ? IsRed(p) : IsGreen(p)) && KindOf(p) == kind) set.set(i);
    }
    return set;
}

SquareSet BeforeMove(SquareSet set, Move move) {
    if (set.test(CellOf(move.to))) {
        set.reset(CellOf(move.to));
        set.set(CellOf(move.from));
    }
    return set;
}

}  // namespace tolvan
