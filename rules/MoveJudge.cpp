#include "rules/MoveJudge.h"

#include "rules/Check.h"
#include "rules/Legality.h"
#include "rules/MakeMove.h"
#include "rules/Palace.h"

namespace tolvan {

namespace {

// The two generals on one file with nothing between them.
bool GeneralsFaceEachOther(const Board& board) {
    const Square top = FindGeneral(board, Palace::Top);
    const Square bottom = FindGeneral(board, Palace::Bottom);
    if (!IsSquare(top) || !IsSquare(bottom) || top.col != bottom.col) return false;
    for (int row = top.row + 1; row < bottom.row; ++row)
        if (board(top.col, row) != kEmpty) return false;
    return true;
}

}  // namespace

MoveRefusal JudgeLocalMove(Position& position, Move move) {
    const auto [from, to] = move;
    if (!IsSquare(from) || !IsSquare(to) || !position.IsMine(position.board[from]))
        return MoveRefusal::Illegal;
    if (!IsLegalMove(position, from.col, from.row, to.col, to.row, true) ||
        position.IsMine(position.board[to]))
        return MoveRefusal::Illegal;
    if (!ExposesOwnGeneral(position, from.col, from.row, to.col, to.row)) return MoveRefusal::None;
    Position after = position;
    MakeMove(after.board, move);
    return GeneralsFaceEachOther(after.board) ? MoveRefusal::GeneralsFace
                                              : MoveRefusal::LeavesCheck;
}

bool IsAcceptableLocalMove(Position& position, Move move) {
    return JudgeLocalMove(position, move) == MoveRefusal::None;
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
