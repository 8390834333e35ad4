// Counting the move tree from a position, to check the move rules against known
// counts and to time them.
#pragma once

#include <cstdint>
#include <vector>

#include "rules/Board.h"
#include "rules/Move.h"

namespace tolvan {

// Makes a local move and hands the position to the other side: the board turned
// half a turn, so that side is at the bottom, and mySide swapped.
Position PlayAndPass(const Position& position, Move move);

// The number of move sequences of `depth` plies, each move one that the game would
// accept from the side at the bottom. Depth 0 counts the position itself.
std::uint64_t Perft(const Position& position, int depth);

struct DivideRow {
    Move move;
    std::uint64_t nodes;
};

// Perft split by the first move, in the order the moves are found.
std::vector<DivideRow> PerftDivide(const Position& position, int depth);

}  // namespace tolvan
