// The squares a piece's own pattern can reach, to be judged by IsLegalMove.
#pragma once

#include <cstddef>

#include "rules/Board.h"

namespace tolvan {

namespace candidates_detail {

struct Offset {
    int dc, dr;
};

inline constexpr Offset kOrthogonal[] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
inline constexpr Offset kDiagonal[] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
inline constexpr Offset kElephantJump[] = {{-2, -2}, {2, -2}, {-2, 2}, {2, 2}};
inline constexpr Offset kHorseJump[] = {{-1, -2}, {1, -2}, {-2, -1}, {2, -1},
                                        {-2, 1},  {2, 1},  {-1, 2},  {1, 2}};

template <class Visit, std::size_t N>
bool VisitOffsets(Square from, const Offset (&offsets)[N], Visit& visit) {
    for (const Offset& o : offsets) {
        const Square to{from.col + o.dc, from.row + o.dr};
        if (IsSquare(to) && visit(to)) return true;
    }
    return false;
}

// Along each line: every empty square, then the first piece (chariot), or the
// empty squares and then the piece beyond the first screen (cannon).
template <class Visit>
bool VisitLines(const Board& board, Square from, bool cannon, Visit& visit) {
    for (const Offset& o : kOrthogonal) {
        Square to{from.col + o.dc, from.row + o.dr};
        bool screened = false;
        for (; IsSquare(to); to.col += o.dc, to.row += o.dr) {
            const bool occupied = board[to] != kEmpty;
            if (!cannon) {
                if (visit(to)) return true;
                if (occupied) break;
            } else if (!screened) {
                if (occupied) {
                    screened = true;
                } else if (visit(to)) {
                    return true;
                }
            } else if (occupied) {
                if (visit(to)) return true;
                break;
            }
        }
    }
    return false;
}

// One step along its lines, or any square of its own column that holds a
// general (the capture across the board; IsLegalMove judges the path).
template <class Visit>
bool VisitGeneral(const Board& board, Square from, Visit& visit) {
    if (VisitOffsets(from, kOrthogonal, visit)) return true;
    for (int row = 1; row <= kRows; ++row) {
        const int distance = row > from.row ? row - from.row : from.row - row;
        if (distance > 1 && IsGeneral(board(from.col, row)) && visit(Square{from.col, row})) {
            return true;
        }
    }
    return false;
}

}  // namespace candidates_detail

// Calls visit(to) once for each square other than `from` that the piece on `from`
// might reach by its kind's pattern, whichever side it plays for: every move
// IsLegalMove accepts is among them, and the caller judges each one. Stops, and
// returns true, as soon as visit returns true.
template <class Visit>
bool ForEachCandidate(const Board& board, Square from, Visit&& visit) {
    using namespace candidates_detail;
    switch (KindOf(board[from])) {
        case Kind::General:
            return VisitGeneral(board, from, visit);
        case Kind::Chariot:
            return VisitLines(board, from, false, visit);
        case Kind::Cannon:
            return VisitLines(board, from, true, visit);
        case Kind::Horse:
            return VisitOffsets(from, kHorseJump, visit);
        case Kind::Advisor:
            return VisitOffsets(from, kDiagonal, visit);
        case Kind::Elephant:
            return VisitOffsets(from, kElephantJump, visit);
        case Kind::Soldier:
            return VisitOffsets(from, kOrthogonal, visit);
        case Kind::None:
            return false;
    }
    return false;
}

}  // namespace tolvan
