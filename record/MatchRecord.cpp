/*
 * Keeps the game record, the positions passed through and the repetition count in step. Reset
 * seeds all three from one start, and Add extends all three together, so Positions() holds one
 * more entry than there are moves. Notation runs the same side-to-move check as Add but changes
 * nothing.
 */
#include "record/MatchRecord.h"

namespace tolvan {

void MatchRecord::Reset(const GamePosition& start) {
    record_ = GameRecord{};
    record_.start = start;
    positions_.assign(1, start);
    repetitions_.Clear();
    repetitions_.Add(start);
}

void MatchRecord::StartOpening(int handicap) {
    Reset(OpeningPosition(handicap));
}

std::string MatchRecord::Notation(Move seatView, char seat) const {
    const GamePosition& before = positions_.back();
    const Move move = SeatMove(seatView, seat);
    const PieceCode piece = before.board[move.from];
    if (!(before.toMove == kRedSide ? IsRed(piece) : IsGreen(piece))) return {};
    return RecordMove(before, move).text;
}

int MatchRecord::Add(Move seatView, char seat) {
    const GamePosition& before = positions_.back();
    const Move move = SeatMove(seatView, seat);
    const PieceCode piece = before.board[move.from];
    // This is checked before anything is pushed, so a refused move leaves the record, the
    // positions and the repetition count as they were.
    if (!(before.toMove == kRedSide ? IsRed(piece) : IsGreen(piece))) return 0;
    record_.moves.push_back(RecordMove(before, move));
    positions_.push_back(Played(before, move));
    return repetitions_.Add(positions_.back());
}

}  // namespace tolvan
