// One game between the local player and the opponent (a person over the link
// or the computer): the position, the sides, the turn, the move clock, the
// draw offer, the result and the moves played. Local actions and what the
// opponent says come in; what the match says goes to the opponent
// (MatchOutbox), everything to be shown or heard goes to the view, and the
// clock's tick and the game's files are the keeper's. It reads no clock: every
// call that may start or advance the move clock is given monotonic
// milliseconds.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "match/GameId.h"
#include "match/HeldGame.h"
#include "match/MatchEvents.h"
#include "match/MatchKeeper.h"
#include "match/MatchOutbox.h"
#include "match/MatchView.h"
#include "match/MoverWords.h"
#include "match/PeerAbilities.h"
#include "match/PlayedMove.h"
#include "match/ResumeOffer.h"
#include "record/MatchRecord.h"
#include "rules/Board.h"
#include "rules/GamePosition.h"
#include "rules/Move.h"
#include "rules/RepetitionJudge.h"
#include "rules/RepetitionVerdict.h"

namespace tolvan {

class Match {
  public:
    Match(MatchOutbox& opponent, MatchView& view, MatchKeeper& keeper);

    // Who the match speaks to from now on: the link, or the computer.
    void SetOpponent(MatchOutbox& opponent);

    // A session came up: which side took the call, and what the peer can do
    // as far as known (nothing, until its announcement comes).
    void SessionStarted(bool tookTheCall, PeerAbilities peer = {});
    // The link has gone: the game ends without a winner, or, when the peer
    // can take it up again, is held for a while.
    void SessionEnded(std::int64_t nowMs);
    // The local player ends the link on purpose: a peer that can resume
    // hears whether this copy holds the running game and will come back;
    // true when that line went.
    bool LeaveOnPurpose();
    // The peer's announcement came (after SessionStarted): a held game is
    // offered to a peer that can resume it. A plain peer of version 1.0.3
    // announces nothing and always takes a received "new" as the opponent's
    // game; a peer with the new-game rule keeps the same rule as this copy.
    void PeerKnown(PeerAbilities peer, std::int64_t nowMs);
    // The held game's time is up at `nowMs` and it is dropped; kept while
    // the peer is deciding on it.
    void ExpireHeldGame(std::int64_t nowMs);
    // The peer has had kResumeAnswerWait to say what it holds and has not:
    // the held game is kept until it expires, and a new game may begin.
    void ResumeAnswerOverdue(std::int64_t nowMs);
    // Waiting for the peer's word on a held game (new games wait with it).
    bool AwaitingResumeAnswer() const { return awaitingResume_; }
    // The running game as it would be held if the link went now; nullopt when
    // it could not be (no id, a peer that cannot resume, too long, boards differ).
    std::optional<HeldGame> GameToHold() const;
    // At start-up, a game this copy held (or played) when it last stopped is
    // held again as if the link had just gone, until `game.untilMs`; ignored
    // while a game runs or another is held.
    void TakeUpHeldGame(HeldGame game);

    // The local player opens and closes the new-game dialog.
    void BeginNewGameChoice() {
        choosing_ = true;
        choiceOvertaken_ = false;
    }
    // Starts the local player's game as red; false when the peer's game
    // overtook the choice while the dialog was open.
    bool StartOwnGame(int timeIndex, int handicap, std::int64_t nowMs);
    void EndNewGameChoice() { choosing_ = false; }

    // Judges and plays a local move; false (and "走錯了" with the reason) when
    // it is refused.
    bool PlayLocalMove(Move move);
    // The local player tried to move in the opponent's turn: says why nothing happens.
    void TriedOutOfTurn();
    // Puts a piece on another square, on the grid and the view, without its
    // being a move: the side to move stays and nothing is sent. Taking the
    // opponent's general this way ends the game as a move would. No honest
    // game needs it; it is how two boards are made to differ, or a general
    // left to be taken, on purpose.
    void PutPiece(Move move);
    void OfferDraw();
    void AnswerDrawOffer(bool accept);
    void Surrender();
    // The clock's tick: does the work of every second that has passed.
    void Tick(std::int64_t nowMs);
    // Goes on with a game from a known position (the local side at the
    // bottom) with no clock; `myTurn` says who moves next. Nothing is sent.
    void StartFrom(const Position& position, bool myTurn);
    // Lays out a new game's pieces for `side` (red or green at the bottom).
    void SetUpBoard(SetupSide side, int handicap);

    // What the opponent says; squares in the sender's view.
    void ReceiveNewGame(int timeIndex, int handicap, std::int64_t nowMs);
    // Judges and plays the opponent's move; `said` its words as a person's
    // copy wrote them, none when the match is to write them (the computer).
    // False when it is refused.
    bool ReceiveMove(Move senderView, const std::optional<std::string>& said, std::int64_t nowMs);
    void ReceiveWin();
    void ReceiveClock(int seconds);
    void ReceiveTimeUp();
    void ReceiveDrawOffer();
    void ReceiveDrawAccepted();
    void ReceiveDrawRefused();
    void ReceiveSurrender();
    void ReceiveGameId(GameId id);
    void ReceiveResumeOffer(const std::optional<ResumeOffer>& offer, std::int64_t nowMs);
    void ReceiveLeaving(const std::optional<GameId>& heldId);
    void ReceiveDigest(int moveCount, std::uint64_t digest);
    void ReceiveBoardsDiffer(int moveCount);

    // The game's position (red's frame, the side to move) and the local side.
    const GamePosition& Game() const { return game_; }
    char MySide() const { return mySide_; }
    // The position as the local player sees it: own side at the bottom.
    Position position() const { return SeatView(game_, mySide_); }
    // The local side is to move in a game that is on and not kept still.
    bool MyTurn() const { return running_ && !boardsDiffer_ && game_.toMove == mySide_; }
    bool GameRunning() const { return running_; }
    bool GameLost() const { return gameLost_; }
    int MoveTimeLimit() const { return moveTimeLimit_; }
    int SecondsLeft() const { return secondsLeft_; }
    bool ClockTicking() const { return ticking_; }
    bool ChoosingNewGame() const { return choosing_; }
    MatchResult Result() const { return result_; }
    // How the last game ended (meaningful once Result() is not None).
    const MatchEnd& End() const { return end_; }
    const std::vector<PlayedMove>& Moves() const { return moves_; }
    // The game as records keep it, in step with every move.
    const MatchRecord& Record() const { return record_; }
    // [i]: whether the position after move i (0-based) came for the third time.
    const std::vector<bool>& Repeated() const { return repeated_; }
    GameId CurrentGameId() const { return gameId_; }
    const std::optional<HeldGame>& Held() const { return held_; }
    // The boards of the two copies differ: no moves until a new game or a surrender.
    bool Paused() const { return boardsDiffer_; }

  private:
    void StartClock(std::int64_t nowMs);
    void StopClock();
    void ClockSecond(int secondsLeft);
    void EndGame(bool newGameEnabled, MatchResult result, EndReason reason = EndReason::Draw,
                 std::string repetition = {});
    void CloseDrawQuestion();
    void OvertakeChoice(MarkedText why);
    // A received move refused: false, and its words logged once until a
    // move is accepted again.
    bool RefuseReceived(const std::optional<std::string>& said, MarkedText why);
    void EndResumeWait();
    void StopAwaitingResume();
    void BeginRecord(int handicap);
    std::string Shown(Move move, const std::string& words) const;
    void KeepMove(const PlayedMove& played);
    void RebuildRecord();
    // The repetition rule (MatchRepetition.cpp). A local move the judge has
    // played (`redFrame`) refused for the player's losing by it, with a peer
    // that cannot be told; the judge takes it back.
    bool RefusedByRepetition(const RepetitionVerdict& verdict, Move redFrame);
    // What a kept move's verdict does: ends the game with a peer that judges
    // too (or the computer), else is noted; `mover` made the move.
    void FollowVerdict(const RepetitionVerdict& verdict, char mover);
    void EndByRepetition(const RepetitionVerdict& verdict, char mover);
    // The judge over the game's start and its kept moves.
    void RebuildJudge();
    UiText StartedStatus(MarkedText unlimited, MarkedText perMove) const;
    char OpponentSide() const;
    // A move in the local view: the position changes (the other side is to
    // move) and the piece it took, if any, is returned.
    PieceCode Apply(Move move);
    // The view follows a move Apply made; taking the opponent's general ends
    // the game.
    void ShowPieceMoved(Move move, PieceCode taken);

    // Game ids, held games and resuming (MatchResume.cpp).
    void GameBegins();
    void AnnounceGameId();
    bool CanHold() const;
    void HeldGameMeetsPeer();
    void Hold(std::int64_t nowMs, MarkedText status);
    void Resume(std::int64_t nowMs);
    std::optional<ResumeOffer> OfferOf(const HeldGame& held) const;
    // Comparing the boards after each move (MatchDesync.cpp).
    std::uint64_t DigestAfter(std::size_t moveCount) const;
    void SendDigest();
    void BoardsDiffer();
    void ShowGameStarted(char toMove);
    void ShowMovePlayed();
    void ShowGameOver(bool newGameEnabled);

    MatchOutbox* opponent_;
    MatchView& view_;
    MatchKeeper& keeper_;

    GamePosition game_;
    char mySide_ = kRedSide;
    bool running_ = false;  // from a start to its end, whichever side started it
    bool ownGame_ = false;  // the running game was started here
    bool gameLost_ = false;
    MatchResult result_ = MatchResult::None;
    MatchEnd end_;
    std::vector<PlayedMove> moves_;
    MatchRecord record_;
    std::vector<bool> repeated_;
    RepetitionJudge judge_{OpeningPosition()};  // in step with game_
    bool verdictNoted_ = false;  // a verdict noted since the last move that brought none

    int moveTimeLimit_ = 0;
    int secondsLeft_ = 0;  // of the local move
    bool ticking_ = false;
    std::int64_t clockStartMs_ = 0;

    bool drawQuestionOpen_ = false;
    bool choosing_ = false;
    bool choiceOvertaken_ = false;
    bool tookTheCall_ = false;
    int lastTimeIndex_ = 0;
    int lastHandicap_ = 0;

    PeerAbilities peer_;
    GameId gameId_ = kNoGameId;
    GamePosition start_;      // where the game began, for the digests of earlier moves
    bool gameBegun_ = false;  // a game has begun in this run
    std::optional<HeldGame> held_;
    bool resumeOffered_ = false;   // in this session, our offer has gone
    bool resumeAnswered_ = false;  // and the peer's has come
    std::optional<ResumeOffer> ownOffer_;
    bool boardsDiffer_ = false;
    bool differReported_ = false;  // boards said to differ in this game: once is enough
    bool reasserted_ = false;      // our game re-sent to a plain peer whose "new" crossed it
    bool refusalLogged_ = false;   // a refused line logged since the last accepted move
    bool awaitingResume_ = false;  // a held game waits on the peer's offer
    // The peer said it leaves on purpose: whether it holds the running game.
    std::optional<bool> peerLeaving_;
    bool winPending_ = false;  // the peer took our general; its move follows
};

}  // namespace tolvan
