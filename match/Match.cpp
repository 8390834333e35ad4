#include "match/Match.h"

#include <algorithm>
#include <utility>

#include "match/GameLimits.h"
#include "match/MoverWords.h"
#include "match/Remarks.h"
#include "match/ShownRemark.h"
#include "rules/Check.h"
#include "rules/MakeMove.h"
#include "rules/MoveJudge.h"
#include "rules/Notation.h"
#include "rules/Setup.h"

namespace tolvan {
namespace {

constexpr int kClockReportEvery = 5;

}  // namespace

Match::Match(MatchOutbox& opponent, MatchView& view, MatchKeeper& keeper)
    : opponent_(&opponent), view_(view), keeper_(keeper) {}

void Match::SetOpponent(MatchOutbox& opponent) {
    opponent_ = &opponent;
}

void Match::SessionStarted(bool tookTheCall, PeerAbilities peer) {
    tookTheCall_ = tookTheCall;
    peer_ = peer;
    resumeOffered_ = false;
    resumeAnswered_ = false;
    ownOffer_.reset();
    peerLeaving_.reset();
    HeldGameMeetsPeer();
}

void Match::SessionEnded(std::int64_t nowMs) {
    // A choice made for the link that has gone starts nothing.
    if (choosing_) OvertakeChoice(remark::kChoiceLinkLost);
    // An offer that went out on the lost link is no longer being decided on.
    resumeOffered_ = false;
    resumeAnswered_ = false;
    ownOffer_.reset();
    EndResumeWait();
    // A peer that left on purpose and holds nothing will not come back for it.
    const std::optional<bool> leaving = std::exchange(peerLeaving_, std::nullopt);
    if (CanHold() && leaving != false) {
        Hold(nowMs, leaving == true ? remark::kPeerLeftHolding : remark::kGameHeld);
        return;
    }
    const bool wasRunning = running_;
    EndGame(false, MatchResult::None);
    if (wasRunning && leaving == false) view_.ReportStatus(remark::kPeerLeftNotHolding);
}

char Match::OpponentSide() const {
    return OtherSide(mySide_);
}

UiText Match::StartedStatus(MarkedText unlimited, MarkedText perMove) const {
    if (moveTimeLimit_ == 0) return unlimited;
    return UiText(perMove, moveTimeLimit_);
}

// The side laid out at the bottom becomes the local side; red is to move.
void Match::SetUpBoard(SetupSide side, int handicap) {
    if (side != SetupSide::None) mySide_ = side == SetupSide::Red ? kRedSide : kGreenSide;
    Position seatView{Board(), mySide_};
    tolvan::SetUpBoard(seatView.board, side, handicap);
    game_ = FromSeatView(seatView, kRedSide);
    view_.Board().LayOutPieces(side, handicap);
}

void Match::StartFrom(const Position& position, bool myTurn) {
    StopClock();
    mySide_ = position.mySide;
    game_ = FromSeatView(position, myTurn ? mySide_ : OpponentSide());
    view_.Board().LayOutPosition(position);
    gameLost_ = false;
    result_ = MatchResult::None;
    moves_.clear();
    record_.StartFrom(game_);
    repeated_.clear();
    moveTimeLimit_ = 0;
    running_ = true;
    ownGame_ = mySide_ == kRedSide;
    GameBegins();
    ShowGameStarted(game_.toMove);
}

// Called before the record keeps the move: its notation there, with the
// mover's check and mate.
std::string Match::Shown(Move move, const std::string& words) const {
    const std::string notation = record_.Notation(move, mySide_);
    return notation.empty() ? words : ShownRemark(notation, words);
}

void Match::BeginRecord(int handicap) {
    record_.StartOpening(handicap);
    repeated_.clear();
}

// Keeps the move in the record; the third time a position comes back, both
// players hear of it (the protocol has no way to end the game for it).
void Match::KeepMove(const PlayedMove& played) {
    moves_.push_back(played);
    const int seen = record_.Add(played.move, mySide_);
    repeated_.push_back(seen == kNoticedRepetition);
    if (repeated_.back()) view_.ReportStatus(remark::kRepetition);
}

bool Match::StartOwnGame(int timeIndex, int handicap, std::int64_t nowMs) {
    if (choiceOvertaken_ || awaitingResume_) return false;
    reasserted_ = false;
    lastTimeIndex_ = timeIndex;
    lastHandicap_ = handicap;
    opponent_->NewGame(timeIndex, handicap);
    SetUpBoard(SetupSide::Red, handicap);
    gameLost_ = false;
    result_ = MatchResult::None;
    moves_.clear();
    BeginRecord(handicap);
    GameBegins();
    AnnounceGameId();
    running_ = true;
    ownGame_ = true;
    moveTimeLimit_ = MoveSeconds(timeIndex);
    ShowGameStarted(kRedSide);
    if (moveTimeLimit_ != 0) StartClock(nowMs);
    view_.ReportStatus(StartedStatus(remark::kOwnGameUnlimited, remark::kOwnGamePerMove));
    return true;
}

void Match::ReceiveNewGame(int timeIndex, int handicap, std::int64_t nowMs) {
    // A game kept still because the boards differ is no game to defend.
    if (running_ && ownGame_ && !boardsDiffer_) {
        // Both players started a game at once. Between copies of ours the one
        // that took the call keeps its game and the caller takes it up. A plain
        // peer takes every "new" it receives, so this copy keeps its own game
        // and says so again: the peer ends up green whatever order it saw.
        if (peer_.newGameRule && tookTheCall_) return;
        if (!peer_.newGameRule) {
            // Once: only a "new" that crossed ours needs the answer, and a
            // peer that keeps sending them gets no echo for each.
            if (reasserted_) return;
            StartOwnGame(lastTimeIndex_, lastHandicap_, nowMs);
            reasserted_ = true;
            return;
        }
    }
    StopClock();
    moveTimeLimit_ = MoveSeconds(timeIndex);
    // A bar without range would show a busy animation instead of an empty bar.
    view_.SetClockRange(std::max(moveTimeLimit_, 1));
    view_.ReportStatus(StartedStatus(remark::kOpponentGameUnlimited, remark::kOpponentGamePerMove));
    SetUpBoard(SetupSide::Green, handicap);
    gameLost_ = false;
    result_ = MatchResult::None;
    moves_.clear();
    BeginRecord(handicap);
    view_.TurnTaken();
    GameBegins();
    running_ = true;
    ownGame_ = false;
    ShowGameStarted(kRedSide);
    // The player's dialog would otherwise start a second game over this one.
    OvertakeChoice(remark::kOwnChoiceOvertaken);
}

void Match::OvertakeChoice(MarkedText why) {
    if (!choosing_ || choiceOvertaken_) return;
    choiceOvertaken_ = true;
    view_.ReportStatus(why);
    view_.CancelNewGameChoice();
}

bool Match::RefuseReceived(const std::optional<std::string>& said, MarkedText why) {
    if (!said || refusalLogged_) return false;
    refusalLogged_ = true;
    view_.LogEvent(UiText(why, *said));
    return false;
}

MarkedText RefusalReason(MoveRefusal why) {
    switch (why) {
        case MoveRefusal::LeavesCheck:
            return remark::kLeavesCheck;
        case MoveRefusal::GeneralsFace:
            return remark::kGeneralsFace;
        default:
            return remark::kIllegalMove;
    }
}

void Match::TriedOutOfTurn() {
    if (running_ && !boardsDiffer_ && !MyTurn()) view_.RefuseMove(remark::kNotYourTurn);
}

bool Match::PlayLocalMove(Move move) {
    if (!MyTurn()) {
        TriedOutOfTurn();
        return false;
    }
    Position before = position();
    if (const MoveRefusal why = JudgeLocalMove(before, move); why != MoveRefusal::None) {
        view_.RefuseMove(RefusalReason(why));
        return false;
    }
    const MoverWords words = WordsOfMove(before, move);
    const Move redFrame = SeatMove(move, mySide_);
    const RepetitionVerdict verdict = judge_.Play(redFrame);
    if (!words.won && RefusedByRepetition(verdict, redFrame)) return false;
    const PieceCode taken = Apply(move);  // no longer our turn: the view drops the pick-up
    view_.FlipTurnBulbs();
    if (ticking_) StopClock();
    ShowPieceMoved(move, taken);
    if (words.won) {
        view_.PlayCue("win");
        EndGame(true, MatchResult::LocalWin, words.check ? EndReason::Mate : EndReason::Stalemate);
    }
    view_.MoveRemark(true, words.text, Shown(move, words.text));
    if (words.won) view_.LogEvent(UiText::AsIs(words.text));
    KeepMove({move, mySide_, words.text});
    opponent_->OwnMove(move, NumeralsToDigits(words.text));
    SendDigest();
    FollowVerdict(verdict, mySide_);
    ShowMovePlayed();
    return true;
}

PieceCode Match::Apply(Move move) {
    const Move redFrame = SeatMove(move, mySide_);
    const PieceCode taken = game_.board[redFrame.to];
    game_ = Played(game_, redFrame);
    return taken;
}

void Match::PutPiece(Move move) {
    const char toMove = game_.toMove;
    const PieceCode taken = Apply(move);
    game_.toMove = toMove;
    // No move of the rule's: its count begins again from the new board.
    judge_ = RepetitionJudge(game_);
    ShowPieceMoved(move, taken);
}

void Match::ShowPieceMoved(Move move, PieceCode taken) {
    if (IsGeneral(taken) && (mySide_ == kRedSide ? IsGreen(taken) : IsRed(taken))) {
        view_.ReportStatus(remark::kYouWon);
        view_.PlayCue("win");
        opponent_->TookGeneral();
        EndGame(true, MatchResult::LocalWin, EndReason::GeneralTaken);
    }
    view_.Board().MovePieceImages(move);
    view_.PlayCue("putpiece");
}

bool Match::ReceiveMove(Move senderView, const std::optional<std::string>& said,
                        std::int64_t nowMs) {
    if (boardsDiffer_) return false;  // kept still until a new game or a surrender
    const Move move{Mirror(senderView.from), Mirror(senderView.to)};
    const Position seatView = position();
    // The move that took our general comes after its "win", once the game is over.
    const bool winningMove = winPending_ && IsGeneral(seatView.board[move.to]) &&
                             seatView.IsMine(seatView.board[move.to]);
    winPending_ = false;
    // An opponent that writes no words (the computer) says itself what went
    // wrong with a move refused.
    if (!running_ && !winningMove) return RefuseReceived(said, remark::kMoveOutsideGame);
    if (MyTurn()) return RefuseReceived(said, remark::kMoveOutOfTurn);
    if (!IsAcceptableOpponentMove(seatView, move)) {
        if (said) view_.ReportStatus(UiText(remark::kOpponentMoveRefused, *said));
        return false;
    }
    // A peer's words say whether it checked or left us without a move; the
    // computer's are the ones a person's copy would have written, numerals
    // as digits.
    MoverWords words;
    if (said) {
        words = {*said, said->find(kCheckEnding) != std::string::npos,
                 said->find(remark::kNoMoveLeft) != std::string::npos};
    } else {
        words = WordsOfMove(SeatView(game_, OpponentSide()), senderView);
        words.text = NumeralsToDigits(words.text);
    }
    refusalLogged_ = false;
    view_.MoveRemark(false, words.text, Shown(move, words.text));
    if (words.won) gameLost_ = true;
    ShowPieceMoved(move, Apply(move));
    KeepMove({move, OpponentSide(), words.text});
    const RepetitionVerdict verdict = judge_.Play(SeatMove(move, mySide_));
    if (!gameLost_) {
        FollowVerdict(verdict, OpponentSide());
        if (running_) {
            view_.FlipTurnBulbs();
            if (moveTimeLimit_ != 0) StartClock(nowMs);
        }
        ShowMovePlayed();
        return true;
    }
    view_.PlayCue("lose");
    EndGame(true, MatchResult::LocalLoss, words.check ? EndReason::Mate : EndReason::Stalemate);
    if (words.won) view_.LogEvent(UiText::AsIs(words.text));
    ShowMovePlayed();
    return true;
}

void Match::ReceiveWin() {
    // A claim about no game, or made in our turn, changes nothing.
    if (boardsDiffer_ || !running_ || MyTurn()) return;
    winPending_ = true;
    view_.ReportStatus(remark::kYouLost);
    view_.PlayCue("lose");
    gameLost_ = true;
    EndGame(true, MatchResult::LocalLoss, EndReason::GeneralTaken);
}

// The clock counts real milliseconds since the turn began; each second still
// has its own tick of work, however late the tick that finds it.
void Match::StartClock(std::int64_t nowMs) {
    secondsLeft_ = moveTimeLimit_;
    clockStartMs_ = nowMs;
    view_.SetClockRange(moveTimeLimit_);
    view_.SetClockValue(moveTimeLimit_);
    ticking_ = true;
    keeper_.SetClockTicking(true);
}

void Match::StopClock() {
    ticking_ = false;
    keeper_.SetClockTicking(false);
    view_.SetClockValue(0);
}

void Match::Tick(std::int64_t nowMs) {
    // Rounded, so a tick that comes a little early still counts its second.
    const std::int64_t elapsed = (nowMs - clockStartMs_ + 500) / 1000;
    const int due = static_cast<int>(std::max<std::int64_t>(0, moveTimeLimit_ - elapsed));
    while (ticking_ && secondsLeft_ > due) ClockSecond(--secondsLeft_);
}

void Match::ClockSecond(int secondsLeft) {
    view_.SetClockValue(secondsLeft);
    if ((secondsLeft + 1) % kClockReportEvery == 0 && secondsLeft != 0)
        opponent_->ClockLeft(secondsLeft);
    if (secondsLeft <= kClockWarningSeconds) view_.PlayCue("clock");
    if (secondsLeft != 0) return;
    ticking_ = false;
    keeper_.SetClockTicking(false);
    view_.OwnRemark(remark::kTimeUp);
    view_.PlayCue("lose");
    opponent_->TimeUp();
    EndGame(true, MatchResult::LocalLoss, EndReason::Time);
    view_.LogEvent(remark::kTimeUp);
}

void Match::ReceiveClock(int seconds) {
    if (!running_ || MyTurn()) return;  // not the peer's clock that runs
    view_.SetClockValue(seconds);
}

void Match::ReceiveTimeUp() {
    if (!running_ || MyTurn()) return;
    view_.OpponentRemark(remark::kTimeUp);
    view_.PlayCue("win");
    EndGame(true, MatchResult::LocalWin, EndReason::Time);
    view_.LogEvent(remark::kTimeUp);
}

// The confirmation box may have stayed open while the game ended.
void Match::OfferDraw() {
    if (!running_ || boardsDiffer_) return;
    view_.OwnRemark(remark::kDrawOffer);
    opponent_->OfferDraw();
}

void Match::ReceiveDrawOffer() {
    // One question at a time, and only about a game that is still on.
    if (!running_ || boardsDiffer_ || drawQuestionOpen_) return;
    view_.OpponentRemark(remark::kDrawOffer);
    drawQuestionOpen_ = true;
    view_.AskDrawOffer();
}

void Match::AnswerDrawOffer(bool accept) {
    if (!drawQuestionOpen_) return;
    drawQuestionOpen_ = false;
    if (!running_) return;  // the game ended while the player thought it over
    if (accept) {
        view_.OwnRemark(remark::kDrawAccept);
        view_.PlayCue("win");
        EndGame(true, MatchResult::Draw);
        opponent_->AnswerDraw(true);
        view_.LogEvent(remark::kDrawAccept);
    } else {
        view_.OwnRemark(remark::kDrawRefuse);
        opponent_->AnswerDraw(false);
    }
}

void Match::ReceiveDrawAccepted() {
    if (!running_) return;
    view_.ReportStatus(remark::kDraw);
    view_.OpponentRemark(remark::kDrawAccept);
    view_.PlayCue("win");
    EndGame(true, MatchResult::Draw);
}

void Match::ReceiveDrawRefused() {
    if (!running_) return;
    view_.ReportStatus(remark::kDrawRefused);
    view_.OpponentRemark(remark::kDrawRefuse);
}

void Match::Surrender() {
    if (!running_) return;
    view_.OwnRemark(remark::kSurrender);
    view_.PlayCue("lose");
    opponent_->Surrender();
    EndGame(true, MatchResult::LocalLoss, EndReason::Surrender);
    view_.LogEvent(remark::kSurrender);
}

void Match::ReceiveSurrender() {
    if (!running_) return;
    view_.OpponentRemark(remark::kSurrender);
    view_.PlayCue("win");
    EndGame(true, MatchResult::LocalWin, EndReason::Surrender);
    view_.LogEvent(remark::kSurrender);
}

void Match::CloseDrawQuestion() {
    if (!drawQuestionOpen_) return;
    drawQuestionOpen_ = false;
    view_.CloseDrawQuestion();
}

// The view shows a game's start before the keeper starts its files.
void Match::ShowGameStarted(char toMove) {
    view_.ShowGameStarted(toMove);
    keeper_.GameBegan();
}

// The view shows the last move before the keeper writes it down.
void Match::ShowMovePlayed() {
    view_.MovePlayed(moves_.back());
    keeper_.MoveKept();
}

// The clock stops with every end of play, whatever the view makes of it.
void Match::ShowGameOver(bool newGameEnabled) {
    keeper_.SetClockTicking(false);
    view_.ShowGameOver(newGameEnabled);
}

void Match::EndGame(bool newGameEnabled, MatchResult result, EndReason reason,
                    std::string repetition) {
    // A question about this game must not answer for the next one.
    CloseDrawQuestion();
    const bool ended = running_ && result != MatchResult::None;
    if (running_) result_ = result;
    running_ = false;
    ticking_ = false;
    boardsDiffer_ = false;
    ShowGameOver(newGameEnabled);
    if (!ended) return;
    const char winner = result == MatchResult::LocalWin    ? mySide_
                        : result == MatchResult::LocalLoss ? OpponentSide()
                                                           : 0;
    record_.SetResult(winner == kRedSide     ? GameResult::RedWins
                      : winner == kGreenSide ? GameResult::BlackWins
                                             : GameResult::Draw);
    end_.result = result;
    end_.reason = reason;
    end_.winner = winner;
    end_.repetition = std::move(repetition);
    view_.GameEnded(end_);
    keeper_.GameFinished();
}

}  // namespace tolvan
