// Where a palace's general stands, looked up the same way by every rule.
#pragma once

#include "rules/Board.h"

namespace tolvan {

// Both palaces span columns 4..6: the top one rows 1..3, the bottom one rows 8..10.
enum class Palace { Top, Bottom };

constexpr int PalaceFirstRow(Palace palace) {
    return palace == Palace::Top ? 1 : 8;
}

constexpr bool InPalaceRows(int row, Palace palace) {
    const int first = PalaceFirstRow(palace);
    return row >= first && row < first + 3;
}

// Columns 4, 5, 6 in turn, each from its lowest row number; a general found in a
// later column replaces one found earlier, and the rest of a column is skipped once
// it has given one. Either code counts. {0, 0} when there is none.
constexpr Square FindGeneral(const Board& board, Palace palace) {
    // Looking from column 6 back and taking the first column that has one gives
    // the same square.
    const int first = PalaceFirstRow(palace);
    const PieceCode* cells = board.cells().data();
    for (int col = 6; col >= 4; --col) {
        const PieceCode* top = cells + CellIndex(col, first);
        const bool a = IsGeneral(top[0]), b = IsGeneral(top[1]), c = IsGeneral(top[2]);
        if (a | b | c) return {col, a ? first : b ? first + 1 : first + 2};
    }
    return {};
}

}  // namespace tolvan
