// The match's side of going on with a game after a lost link: every game gets
// an id, a game cut off while both copies can resume it is held, and when
// the two copies link again each offers what it holds and both decide alike.
#include <algorithm>

#include "match/GameLimits.h"
#include "match/Match.h"
#include "match/PositionDigest.h"
#include "match/Remarks.h"
#include "match/ResumeDecision.h"

namespace tolvan {
namespace {

char ColourToMove(const std::vector<PlayedMove>& moves, char firstToMove) {
    return moves.empty() ? firstToMove : OtherSide(moves.back().side);
}

}  // namespace

void Match::GameBegins() {
    start_ = game_;
    judge_ = RepetitionJudge(start_);
    verdictNoted_ = false;
    gameBegun_ = true;
    gameId_ = kNoGameId;
    boardsDiffer_ = false;
    differReported_ = false;
    refusalLogged_ = false;
    winPending_ = false;
    peerLeaving_.reset();
    // A new game between these two, or with anyone, replaces a held one.
    held_.reset();
    EndResumeWait();
}

void Match::AnnounceGameId() {
    gameId_ = NewGameId();
    if (peer_.resume) opponent_->AnnounceGameId(gameId_);
}

// Only the peer's own game, just begun, takes the id the peer gave it.
void Match::ReceiveGameId(GameId id) {
    if (!running_ || ownGame_ || gameId_ != kNoGameId || !moves_.empty()) return;
    gameId_ = id;
}

// A game longer than an offer can name is not held: the peer could not read the offer.
bool Match::CanHold() const {
    return running_ && !boardsDiffer_ && peer_.resume && gameId_ != kNoGameId &&
           moves_.size() <= static_cast<std::size_t>(kMaxMoveCount);
}

std::optional<HeldGame> Match::GameToHold() const {
    if (!CanHold()) return std::nullopt;
    return HeldGame{gameId_,       position(),     SeatView(start_, mySide_),
                    start_.toMove, moves_,         MyTurn(),
                    ownGame_,      moveTimeLimit_, 0};
}

void Match::Hold(std::int64_t nowMs, MarkedText status) {
    held_ = GameToHold();
    held_->untilMs = nowMs + kGameHeldFor.count();
    EndGame(false, MatchResult::None);
    view_.ReportStatus(status);
}

// Sent before the link is closed, so it is the last line the peer reads.
bool Match::LeaveOnPurpose() {
    if (!running_ || !peer_.resume) return false;
    opponent_->Leaving(CanHold() ? gameId_ : kNoGameId);
    return true;
}

// Kept until the link goes: the game is held then, or not, as the peer said.
void Match::ReceiveLeaving(const std::optional<GameId>& heldId) {
    if (!running_) return;
    peerLeaving_ = heldId && *heldId == gameId_;
}

void Match::TakeUpHeldGame(HeldGame game) {
    if (running_ || held_) return;
    held_ = std::move(game);
    mySide_ = held_->position.mySide;
    game_ = FromSeatView(held_->position, ColourToMove(held_->moves, held_->firstToMove));
    view_.Board().LayOutPosition(held_->position);
    view_.ReportStatus(remark::kGameHeld);
}

std::optional<ResumeOffer> Match::OfferOf(const HeldGame& held) const {
    const char toMove = ColourToMove(held.moves, held.firstToMove);
    return ResumeOffer{held.id, static_cast<int>(held.moves.size()),
                       PositionDigest(held.position, toMove)};
}

// From the moment the link is up, a held game waits on the peer's word.
void Match::HeldGameMeetsPeer() {
    if (!held_ || awaitingResume_) return;
    awaitingResume_ = true;
    keeper_.AwaitResumeAnswer(true);
}

void Match::PeerKnown(PeerAbilities peer, std::int64_t nowMs) {
    peer_ = peer;
    if (!peer.resume) {
        // A peer that cannot resume (or no longer says it can) will not answer.
        StopAwaitingResume();
        return;
    }
    if (resumeOffered_) return;
    ExpireHeldGame(nowMs);
    resumeOffered_ = true;
    ownOffer_ = held_ ? OfferOf(*held_) : std::nullopt;
    opponent_->OfferResume(ownOffer_);
    // No new game over the held one until the peer has said what it holds.
    if (held_ && !running_) ShowGameOver(false);
    if (!held_) StopAwaitingResume();
}

// Nothing more to wait for: new games are free again.
void Match::StopAwaitingResume() {
    if (!awaitingResume_) return;
    EndResumeWait();
    if (!running_) ShowGameOver(true);
}

void Match::EndResumeWait() {
    if (!awaitingResume_) return;
    awaitingResume_ = false;
    keeper_.AwaitResumeAnswer(false);
}

void Match::ResumeAnswerOverdue(std::int64_t nowMs) {
    if (!awaitingResume_) return;
    EndResumeWait();
    // A late offer is not taken: the peer may have decided otherwise by then.
    if (resumeOffered_) resumeAnswered_ = true;
    view_.LogEvent(remark::kResumeNotAnswered);
    if (!running_) ShowGameOver(true);
    ExpireHeldGame(nowMs);
}

void Match::ExpireHeldGame(std::int64_t nowMs) {
    if (!held_ || nowMs < held_->untilMs) return;
    if (resumeOffered_ && !resumeAnswered_ && ownOffer_) return;  // the peer is deciding on it
    held_.reset();
    view_.ReportStatus(remark::kHeldGameExpired);
    StopAwaitingResume();
}

// Each side decides from the offer it sent and the one it got, so both come
// to the same answer; a game that is running, or no longer the one offered,
// is never replaced.
void Match::ReceiveResumeOffer(const std::optional<ResumeOffer>& theirs, std::int64_t nowMs) {
    if (!resumeOffered_ || resumeAnswered_) return;
    resumeAnswered_ = true;
    EndResumeWait();
    const std::optional<UiText> why = WhyNotResumed(ownOffer_, theirs);
    const bool stillHeld = held_ && ownOffer_ && OfferOf(*held_) == ownOffer_;
    if (!why && stillHeld && !running_) {
        Resume(nowMs);
        return;
    }
    if (why && !why->Empty()) view_.ReportStatus(*why);
    if (!running_) ShowGameOver(true);
    ExpireHeldGame(nowMs);
}

// The same position, the same side to move, and the mover's clock from the
// full limit again.
void Match::Resume(std::int64_t nowMs) {
    // An open new-game dialog would start a game over this one.
    OvertakeChoice(remark::kOwnChoiceOvertaken);
    HeldGame game = std::move(*held_);
    held_.reset();
    mySide_ = game.position.mySide;
    game_ = FromSeatView(game.position, ColourToMove(game.moves, game.firstToMove));
    start_ = FromSeatView(game.start, game.firstToMove);
    moves_ = std::move(game.moves);
    ownGame_ = game.ownGame;
    moveTimeLimit_ = game.moveTimeLimit;
    gameId_ = game.id;
    gameLost_ = false;
    result_ = MatchResult::None;
    boardsDiffer_ = false;
    differReported_ = false;
    refusalLogged_ = false;
    drawQuestionOpen_ = false;
    running_ = true;
    gameBegun_ = true;
    RebuildRecord();
    RebuildJudge();
    verdictNoted_ = false;
    view_.Board().LayOutPosition(game.position);
    ShowGameStarted(game_.toMove);
    view_.SetClockRange(std::max(moveTimeLimit_, 1));
    if (MyTurn() && moveTimeLimit_ != 0)
        StartClock(nowMs);
    else
        StopClock();
    view_.ReportStatus(remark::kGameResumed);
}

// The record of a game taken up again: its start and every move so far.
void Match::RebuildRecord() {
    record_.StartFrom(start_);
    repeated_.clear();
    for (const PlayedMove& played : moves_)
        repeated_.push_back(record_.Add(played.move, mySide_) == kNoticedRepetition);
}

}  // namespace tolvan
