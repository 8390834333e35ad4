// Positions for the rules tests, written as the pieces on them.
#pragma once

#include <initializer_list>
#include <ostream>
#include <vector>

#include "rules/Board.h"

namespace tolvan {

struct Piece {
    Square square;
    PieceCode code;
};

inline Position Placed(char mySide, const std::vector<Piece>& pieces) {
    Position position;
    position.mySide = mySide;
    for (const Piece& p : pieces) position.board[p.square] = p.code;
    return position;
}

// The same game with the colours exchanged: the local player keeps the bottom and
// every piece its kind. Every rule should answer exactly as before.
inline Position Recoloured(const Position& position) {
    Position swapped;
    swapped.mySide = OtherSide(position.mySide);
    for (int col = 1; col <= kColumns; ++col) {
        for (int row = 1; row <= kRows; ++row) {
            const PieceCode code = position.board(col, row);
            PieceCode other = code;
            if (IsRed(code)) other = static_cast<PieceCode>(code - '1' + 'a');
            if (IsGreen(code)) other = static_cast<PieceCode>(code - 'a' + '1');
            swapped.board(col, row) = other;
        }
    }
    return swapped;
}

inline std::ostream& operator<<(std::ostream& out, Square s) {
    return out << "(" << s.col << ", " << s.row << ")";
}

// Rows 1 to 10 as the local player sees them, for failure messages.
inline void PrintTo(const Position& position, std::ostream* out) {
    *out << "mySide " << position.mySide << "\n";
    for (int row = 1; row <= kRows; ++row) {
        for (int col = 1; col <= kColumns; ++col) *out << position.board(col, row);
        *out << "\n";
    }
}

inline std::ostream& operator<<(std::ostream& out, const Position& position) {
    PrintTo(position, &out);
    return out;
}

}  // namespace tolvan
