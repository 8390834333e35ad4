#include "rules/RepetitionJudge.h"

#include <utility>

#include "rules/AttackSets.h"
#include "rules/Chase.h"
#include "rules/Repetition.h"

namespace tolvan {
namespace {

int SideIndex(bool red) {
    return red ? 0 : 1;
}

RepetitionOutcome Loses(char side) {
    return side == kRedSide ? RepetitionOutcome::RedLoses : RepetitionOutcome::GreenLoses;
}

// `mover` made the last move; `other` is to move. Check outranks chase.
RepetitionVerdict Decide(char mover, bool moverChecks, bool otherChecks, bool moverChases,
                         bool otherChases) {
    const char other = OtherSide(mover);
    if (moverChecks || otherChecks) {
        if (moverChecks && otherChecks) return {RepetitionOutcome::Draw, kMutualPerpetualCheck};
        return {Loses(moverChecks ? mover : other), kPerpetualCheck};
    }
    if (moverChases || otherChases) {
        if (moverChases && otherChases) return {RepetitionOutcome::Draw, kMutualPerpetualChase};
        return {Loses(moverChases ? mover : other), kPerpetualChase};
    }
    return {RepetitionOutcome::Draw, kRepetitionDraw};
}

}  // namespace

RepetitionJudge::RepetitionJudge(const GamePosition& start) : current_(start) {
    plies_.push_back(Describe(start));
}

RepetitionJudge::Ply RepetitionJudge::Describe(const GamePosition& position) {
    Ply ply;
    ply.cells = position.board.cells();
    ply.toMove = position.toMove;
    ply.hash = PositionKeyHash{}(KeyOf(position));
    ply.inCheck = GeneralInCheck(position.board, position.toMove == kRedSide);
    ply.blockers = {GeneralBlockers(position.board, true), GeneralBlockers(position.board, false)};
    return ply;
}

bool RepetitionJudge::SamePosition(const Ply& a, const Ply& b) const {
    return a.hash == b.hash && a.toMove == b.toMove && a.cells == b.cells;
}

RepetitionVerdict RepetitionJudge::Play(Move move) {
    const bool captured = current_.board[move.to] != kEmpty;
    const bool victimRed = current_.toMove != kRedSide;
    const SquareSet victimBlockersBefore = plies_.back().blockers[SideIndex(victimRed)];
    const int sinceCapture = captured ? 0 : plies_.back().sinceCapture + 1;
    current_ = Played(current_, move);
    Ply ply = Describe(current_);
    ply.move = move;
    ply.sinceCapture = sinceCapture;
    ply.chased =
        ChasedBy({current_.board, move, captured, victimRed, ply.blockers, victimBlockersBefore});
    // No position before a capture comes back, and none is looked at again.
    if (captured) {
        dropped_ += static_cast<int>(plies_.size());
        plies_.clear();
    }
    plies_.push_back(std::move(ply));
    return VerdictNow();
}

// Walks back two plies at a time over the positions since the last capture,
// narrowing what each side did on every one of its moves, until the current
// position is found for the second time.
RepetitionVerdict RepetitionJudge::VerdictNow() const {
    const int n = static_cast<int>(plies_.size()) - 1;
    const int end = plies_[n].sinceCapture;
    if (end < 4) return {};
    const auto back = [&](int i) -> const Ply& { return plies_[n - i]; };
    const Ply& now = back(0);
    bool moverChecks = back(0).inCheck && back(2).inCheck;
    bool otherChecks = back(1).inCheck && back(3).inCheck;
    // Chased pieces are followed back across the chased side's own moves.
    SquareSet moverChases = BeforeMove(back(0).chased, back(1).move) & back(2).chased;
    SquareSet otherChases = BeforeMove(back(1).chased, back(2).move) & back(3).chased;
    int found = 0;
    for (int i = 4; i <= end; i += 2) {
        // The start has no move before it and so chases nothing; it does
        // not clear what the moves since have chased.
        if (i != dropped_ + n) {
            moverChases = BeforeMove(moverChases, back(i - 1).move) & back(i).chased;
        }
        moverChecks = moverChecks && back(i).inCheck;
        if (SamePosition(back(i), now) && ++found == kNoticedRepetition - 1) {
            const char mover = OtherSide(now.toMove);
            return Decide(mover, moverChecks, otherChecks, moverChases.any(), otherChases.any());
        }
        if (i + 1 <= end) {
            otherChecks = otherChecks && back(i + 1).inCheck;
            otherChases = BeforeMove(otherChases, back(i).move) & back(i + 1).chased;
        }
    }
    return {};
}

RepetitionVerdict JudgeRepetition(const GamePosition& start, std::span<const Move> moves) {
    RepetitionJudge judge(start);
    for (const Move move : moves) {
        RepetitionVerdict verdict = judge.Play(move);
        if (verdict.outcome != RepetitionOutcome::None) return verdict;
    }
    return {};
}

}  // namespace tolvan
