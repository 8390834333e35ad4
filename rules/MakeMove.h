// The one way a move is made on a grid, for a game move and for a trial alike.
#pragma once

#include "rules/Board.h"
#include "rules/Move.h"

namespace tolvan {

// Puts the piece of move.from on move.to and empties move.from; returns what
// stood on move.to (kEmpty when nothing was taken).
constexpr PieceCode MakeMove(Board& board, Move move) {
    const PieceCode captured = board[move.to];
    board[move.to] = board[move.from];
    board[move.from] = kEmpty;
    return captured;
}

// Takes back a move made by MakeMove, given what it took.
constexpr void UnmakeMove(Board& board, Move move, PieceCode captured) {
    board[move.from] = board[move.to];
    board[move.to] = captured;
}

}  // namespace tolvan
