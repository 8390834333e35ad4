// The match's side of checking that both copies show the same board: the
// mover sends a fingerprint of the position after each move, and a receiver
// whose own position differs says so; both keep the game still until a new
// game or a surrender.
#include "match/Match.h"
#include "match/PositionDigest.h"
#include "match/Remarks.h"

namespace tolvan {

// The position now, or, for a fingerprint that crossed a later move, the one
// replayed from the start of the game.
std::uint64_t Match::DigestAfter(std::size_t moveCount) const {
    if (moveCount == moves_.size()) return PositionDigest(game_);
    GamePosition replayed = start_;
    for (std::size_t i = 0; i < moveCount; ++i)
        replayed = Played(replayed, SeatMove(moves_[i].move, mySide_));
    return PositionDigest(replayed);
}

void Match::SendDigest() {
    if (!peer_.digest) return;
    opponent_->Fingerprint(static_cast<int>(moves_.size()), DigestAfter(moves_.size()));
}

void Match::ReceiveDigest(int moveCount, std::uint64_t digest) {
    if (!gameBegun_ || boardsDiffer_ || differReported_) return;
    const auto count = static_cast<std::size_t>(moveCount);
    if (count <= moves_.size() && DigestAfter(count) == digest) return;
    BoardsDiffer();
    if (peer_.digest) opponent_->BoardsDiffer(moveCount);
}

void Match::ReceiveBoardsDiffer(int /*moveCount*/) {
    if (!gameBegun_ || boardsDiffer_ || differReported_) return;
    BoardsDiffer();
}

// Said once a game, however many fingerprints disagree after it.
void Match::BoardsDiffer() {
    differReported_ = true;
    view_.ReportStatus(remark::kBoardsDiffer);
    if (!running_) return;
    boardsDiffer_ = true;
    if (ticking_) StopClock();
    view_.ShowGamePaused();
}

}  // namespace tolvan
