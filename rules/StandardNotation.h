// Moves written as game records and move lists write them: by colour, not by
// seat. Red's files and numbers are Chinese numerals counted from red's right;
// green's (black's, in records) are the ASCII digits 1..9 counted from green's
// right. The piece names are those of MoveNotation: red 帥車馬炮仕相兵, green
// 將車馬砲士象卒. The text is UTF-8.
//
// Two or more same pieces of one side on one file are told apart by their
// place, counted from the one furthest forward, in place of the file:
//   two: 前車進三, 後車進三; three soldiers: 前兵, 中兵, 後兵;
//   four: 前兵, 二兵, 三兵, 後兵; five: 前兵, 二兵, 三兵, 四兵, 後兵.
// With two files each holding two or more soldiers, the file follows the place
// and the name is left out: 前七進一, 後7平6. Advisors and elephants keep their
// file: on one file the one that can advance is always the rear one, so 進 or
// 退 already tells them apart.
#pragma once

#include <string>

#include "rules/Board.h"
#include "rules/Move.h"

namespace tolvan {

// Reads the piece on move.from; call it before the move is made. The position
// may be seen from either seat.
std::string StandardNotation(const Position& position, Move move);

}  // namespace tolvan
