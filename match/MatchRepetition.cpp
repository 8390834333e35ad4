// The match's side of the repetition rule: every move kept is judged; with a
// peer that judges too, or the computer, a verdict ends the game on both
// sides at once, since both judge the same moves. A plain peer cannot be told
// that a game ended, so with it the player's own losing move is refused and
// any other verdict is only noted.
#include "match/Match.h"
#include "match/Remarks.h"
#include "rules/RepetitionSafeMoves.h"

namespace tolvan {
namespace {

bool IsCheckReason(const RepetitionVerdict& verdict) {
    return verdict.reason == kPerpetualCheck;
}

char Loser(const RepetitionVerdict& verdict) {
    if (LosesFor(verdict, kRedSide)) return kRedSide;
    if (LosesFor(verdict, kGreenSide)) return kGreenSide;
    return 0;
}

MarkedText DrawRemark(const RepetitionVerdict& verdict) {
    if (verdict.reason == kMutualPerpetualCheck) return remark::kMutualCheckDraw;
    if (verdict.reason == kMutualPerpetualChase) return remark::kMutualChaseDraw;
    return remark::kRepetitionDrawn;
}

}  // namespace

// The judge has no undo: a refused move is taken back by judging the kept
// moves again, which only a refusal pays for. A player whose every move
// would lose is not left without one.
bool Match::RefusedByRepetition(const RepetitionVerdict& verdict, Move redFrame) {
    if (peer_.repetition || !LosesFor(verdict, mySide_)) return false;
    RebuildJudge();
    if (RepetitionSafeMoves(judge_).empty()) {
        judge_.Play(redFrame);
        return false;
    }
    view_.RefuseMove(IsCheckReason(verdict) ? remark::kPerpetualCheckRefused
                                            : remark::kPerpetualChaseRefused);
    return true;
}

void Match::FollowVerdict(const RepetitionVerdict& verdict, char mover) {
    if (verdict.outcome == RepetitionOutcome::None) {
        verdictNoted_ = false;
        return;
    }
    // A mate or a taken general has already decided the game.
    if (!running_) return;
    if (peer_.repetition) {
        EndByRepetition(verdict, mover);
        return;
    }
    // A cycle kept up brings a verdict with every move: once is enough.
    if (verdictNoted_) return;
    verdictNoted_ = true;
    const char loser = Loser(verdict);
    const bool check = IsCheckReason(verdict);
    if (loser == 0)
        view_.LogEvent(DrawRemark(verdict));
    else if (loser == mySide_)
        view_.LogEvent(check ? remark::kOwnPerpetualCheck : remark::kOwnPerpetualChase);
    else
        view_.LogEvent(check ? remark::kPeerPerpetualCheck : remark::kPeerPerpetualChase);
}

// The side that lost says so, or for a draw the mover, as a player says
// 認輸 or 時限到了.
void Match::EndByRepetition(const RepetitionVerdict& verdict, char mover) {
    const char loser = Loser(verdict);
    const MatchResult result = loser == 0         ? MatchResult::Draw
                               : loser == mySide_ ? MatchResult::LocalLoss
                                                  : MatchResult::LocalWin;
    const MarkedText said = loser == 0               ? DrawRemark(verdict)
                            : IsCheckReason(verdict) ? remark::kPerpetualCheckLost
                                                     : remark::kPerpetualChaseLost;
    const char speaker = loser == 0 ? mover : loser;
    speaker == mySide_ ? view_.OwnRemark(said) : view_.OpponentRemark(said);
    view_.PlayCue(result == MatchResult::LocalLoss ? "lose" : "win");
    EndGame(true, result, EndReason::Repetition, verdict.reason);
    view_.LogEvent(said);
}

void Match::RebuildJudge() {
    judge_ = RepetitionJudge(start_);
    for (const PlayedMove& played : moves_) judge_.Play(SeatMove(played.move, mySide_));
}

}  // namespace tolvan
