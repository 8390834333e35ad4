// The words a mover writes with its move, as a person's copy writes them: its
// own notation, "，將軍!" on check and " 你無棋了!" when the other side is
// left without a move (mated or stalemated), which ends the game.
#pragma once

#include <string>

#include "rules/Board.h"
#include "rules/Move.h"

namespace tolvan {

struct MoverWords {
    std::string text;    // with the board's own numerals ("炮二平五")
    bool check = false;  // the other side's general is attacked
    bool won = false;    // the other side has no move left
};

// `seat` is the mover's own view before the move, `move` in that view.
MoverWords WordsOfMove(const Position& seat, Move move);

}  // namespace tolvan
