// Moves in the letters and digits of the world federation's notation: piece
// letter K A E H R C P, the file (1..9 from the mover's right, both colours),
// + forward, - back, . across, then the file reached or the rows travelled:
// C2.5, H8+7.
//
// Same pieces on one file: two, + and - in place of the file (R+.3, C--1);
// three soldiers, P+ and P- with the middle one written plainly (P3.4); four,
// ++ P+ P- --; five, ++ P+ P3 P- --; with two files each holding two or more
// soldiers, the file and then + - or the file again for the middle one (3+.4,
// 33.4). Advisors and elephants keep their file, as in StandardNotation.
#pragma once

#include <string>

#include "rules/Board.h"
#include "rules/Move.h"

namespace tolvan {

// Reads the piece on move.from; call it before the move is made. The position
// may be seen from either seat.
std::string WxfNotation(const Position& position, Move move);

}  // namespace tolvan
