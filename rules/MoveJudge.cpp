#include "rules/MoveJudge.h"

#include "rules/Check.h"
#include "rules/Legality.h"
#include "rules/MakeMove.h"

namespace tolvan {

bool IsAcceptableLocalMove(Position& position, Move move) {
    const auto [from, to] = move;
    if (!IsSquare(from) || !IsSquare(to) || !position.IsMine(position.board[from])) return false;
    return IsLegalMove(position, from.col, from.row, to.col, to.row, true) &&
           !ExposesOwnGeneral(position, from.col, from.row, to.col, to.row);
}

bool IsAcceptableOpponentMove(const Position& position, Move move) {
    const auto [from, to] = move;
    if (!IsSquare(from) || !IsSquare(to) || !position.IsTheirs(position.board[from])) return false;
    if (!IsLegalMove(position, from.col, from.row, to.col, to.row, false)) return false;
    if (IsGeneral(position.board[to])) return true;
    Position after = position;
    MakeMove(after.board, move);
    return !IsGeneralAttacked(after, AttackMode::Winning);
}

// IsCheckmate asks whether every opponent move leaves its general attacked,
// which without check means it has no move at all.
bool IsStalemate(Position& position) {
    return !IsGeneralAttacked(position, AttackMode::Winning) && IsCheckmate(position);
}

}  // namespace tolvan
