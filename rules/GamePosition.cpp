#include "rules/GamePosition.h"

#include "rules/MakeMove.h"
#include "rules/MoveJudge.h"
#include "rules/Setup.h"

namespace tolvan {

GamePosition OpeningPosition(int handicap) {
    GamePosition position;
    SetUpBoard(position.board, SetupSide::Red, handicap);
    return position;
}

Position SeatView(const GamePosition& position, char seat) {
    return {seat == kRedSide ? position.board : HalfTurned(position.board), seat};
}

Position MoverView(const GamePosition& position) {
    return SeatView(position, position.toMove);
}

Square SeatSquare(Square redFrame, char side) {
    return side == kRedSide ? redFrame : Mirror(redFrame);
}

Move SeatMove(Move redFrame, char side) {
    return {SeatSquare(redFrame.from, side), SeatSquare(redFrame.to, side)};
}

GamePosition FromSeatView(const Position& seatView, char toMove) {
    const bool redSeat = seatView.mySide == kRedSide;
    return {redSeat ? seatView.board : HalfTurned(seatView.board), toMove};
}

bool IsAcceptableRecordMove(const GamePosition& position, Move move) {
    Position view = MoverView(position);
    return IsAcceptableLocalMove(view, SeatMove(move, position.toMove));
}

GamePosition Played(const GamePosition& position, Move move) {
    GamePosition after = position;
    MakeMove(after.board, move);
    after.toMove = OtherSide(position.toMove);
    return after;
}

}  // namespace tolvan
