// The game's position: the board in red's frame and the colour to move. The
// match, records, the engine and analysis keep squares and moves in red's frame
// (red's pieces start on rows 7..10, red's view of a Position with mySide 'r'),
// whichever seat played; a seat's view is made from it where a player sees it.
#pragma once

#include "rules/Board.h"
#include "rules/Move.h"

namespace tolvan {

struct GamePosition {
    Board board;
    char toMove = kRedSide;
    friend bool operator==(const GamePosition&, const GamePosition&) = default;
};

// The opening with red at the bottom and to move, less the pieces the handicap
// (as SetUpBoard counts it: 0 none, 1..6) takes from red.
GamePosition OpeningPosition(int handicap = 0);

// The position as a player of colour `seat` sees it: that side at the bottom,
// mySide its colour.
Position SeatView(const GamePosition& position, char seat);

// The seat of the side to move, as the move judge wants it.
Position MoverView(const GamePosition& position);

// A square or move of red's frame in the view of a player of colour `side`, and
// back: the half turn for green, nothing for red.
Square SeatSquare(Square redFrame, char side);
Move SeatMove(Move redFrame, char side);

// The record's position from a player's own view (Position, own side at the
// bottom) and the colour to move.
GamePosition FromSeatView(const Position& seatView, char toMove);

// Whether the side to move may play this red-frame move: its own piece, the
// movement rules, its general not left attacked.
bool IsAcceptableRecordMove(const GamePosition& position, Move move);

// The position after a red-frame move; the other colour is to move.
GamePosition Played(const GamePosition& position, Move move);

}  // namespace tolvan
