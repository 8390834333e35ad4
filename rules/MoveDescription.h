// A move as the written notations see it: from the mover's own side of the
// board, whichever seat the position is seen from.
#pragma once

#include "rules/Board.h"
#include "rules/Move.h"

namespace tolvan {

enum class Heading { Forward, Back, Across };

struct MoveDescription {
    PieceCode code = kEmpty;  // the moving piece
    int file = 0;             // 1..9, counted from the mover's right
    int rank = 0;             // place among the same pieces on that file, 0 the front one
    int sameOnFile = 1;       // pieces of this code on that file, the mover included
    int crowdedFiles = 0;     // files holding two or more pieces of this code
    Heading heading = Heading::Across;
    int number = 0;  // the file reached (1..9), or the rows travelled along the file

    constexpr Kind kind() const { return KindOf(code); }
};

// Pieces that move along lines (general, chariot, cannon, soldier) count rows
// when they move along their file; the others always name the file they reach.
constexpr bool MovesAlongLines(Kind kind) {
    return kind == Kind::General || kind == Kind::Chariot || kind == Kind::Cannon ||
           kind == Kind::Soldier;
}

// Whether the move is written with the piece's place on its file (front, rear, ...):
// two or more of it there, and not a general, advisor or elephant, which 進/退
// already tell apart.
constexpr bool NamesPlace(const MoveDescription& d) {
    const Kind kind = d.kind();
    return d.sameOnFile >= 2 && kind != Kind::General && kind != Kind::Advisor &&
           kind != Kind::Elephant;
}

// Soldiers with two or more files holding several of them: the place is written
// with the file instead of the piece.
constexpr bool NamesPlaceAndFile(const MoveDescription& d) {
    return NamesPlace(d) && d.kind() == Kind::Soldier && d.crowdedFiles >= 2;
}

// Reads the piece on move.from; call it before the move is made. The mover is
// the colour of that piece, at the bottom or the top of `position`.
MoveDescription DescribeMove(const Position& position, Move move);

}  // namespace tolvan
