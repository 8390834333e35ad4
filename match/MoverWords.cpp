/*
 * Writes the move's notation in the mover's view, then plays it on a copy to add the check ending
 * and, on mate or stalemate, the mate ending.
 */
#include "match/MoverWords.h"

#include "rules/Check.h"
#include "rules/MakeMove.h"
#include "rules/MoveJudge.h"
#include "rules/Notation.h"

namespace tolvan {

MoverWords WordsOfMove(const Position& seat, Move move) {
    MoverWords words;
    words.text = MoveNotation(seat, move.from.col, move.from.row, move.to.col, move.to.row);
    // Read before the move overwrites the target square.
    const PieceCode taken = seat.board[move.to];
    Position after = seat;
    MakeMove(after.board, move);
    words.check = IsGeneralAttacked(after, AttackMode::Winning);
    if (words.check) {
        words.text += kCheckEnding;
        words.won = IsCheckmate(after);
    } else if (!IsGeneral(taken)) {
        // A side left without a move loses, as a mated one does.
        words.won = IsStalemate(after);
    }
    if (words.won) words.text += kMateEnding;
    return words;
}

}  // namespace tolvan
