// A start in the FEN XBoard writes for xiangqi and reads back.
#pragma once

#include <string>

#include "rules/GamePosition.h"

namespace tolvan {

// Ranks from black's side; red upper case, KAERHCP with H the horse and E the
// elephant (XBoard refuses N and B in xiangqi); the side to move, w for red;
// then the half-move clock and move number, without the chess fields for
// castling and en passant, as XBoard saves it:
// "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR w 0 1".
std::string XboardFen(const GamePosition& position);

}  // namespace tolvan
