// One game between the local player and the peer: the position, the sides,
// the turn, the move clock, the draw offer, the result and the moves played.
// Local actions and received messages come in; lines go to the outbox and
// everything to be shown or heard goes to the view. It reads no clock: every
// call that may start or advance the move clock is given monotonic
// milliseconds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "match/MatchEvents.h"
#include "match/MatchOutbox.h"
#include "match/MatchRecord.h"
#include "match/MatchView.h"
#include "rules/Board.h"
#include "rules/Move.h"

namespace tolvan {

// How the peer settles two "new" lines that cross and a game started behind
// an open new-game dialog: a plain peer of version 1.0.3 always takes a
// received "new" as the opponent's game; a peer of ours keeps the same rule
// as this copy.
enum class PeerKind { Plain, Ours };

class Match {
  public:
    Match(MatchOutbox& outbox, MatchView& view);

    // A session came up: which side took the call, and what the peer is.
    void SessionStarted(bool tookTheCall, PeerKind peer);
    void SetPeerKind(PeerKind peer) { peer_ = peer; }
    // The link has gone: the game ends without a winner.
    void SessionEnded();

    // The local player opens and closes the new-game dialog.
    void BeginNewGameChoice() {
        choosing_ = true;
        choiceOvertaken_ = false;
    }
    // Starts the local player's game as red; false when the peer's game
    // overtook the choice while the dialog was open.
    bool StartOwnGame(int timeIndex, int handicap, std::int64_t nowMs);
    void EndNewGameChoice() { choosing_ = false; }

    // Judges and plays a local move; false (and "走錯了") when it is refused.
    bool PlayLocalMove(Move move, std::int64_t nowMs);
    // Moves a piece on the grid and the view, in the local view; ends the game
    // when it takes the opponent's general.
    void MovePiece(Move move);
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

    // Received messages; squares in the sender's view.
    void ReceiveNewGame(int timeIndex, int handicap, std::int64_t nowMs);
    void ReceiveMove(Move senderView, const std::string& text, std::int64_t nowMs);
    void ReceiveWin();
    void ReceiveClock(int seconds);
    void ReceiveTimeUp();
    void ReceiveDrawOffer();
    void ReceiveDrawAccepted();
    void ReceiveDrawRefused();
    void ReceiveSurrender();

    const Position& position() const { return position_; }
    bool MyTurn() const { return myTurn_; }
    bool GameRunning() const { return running_; }
    bool GameLost() const { return gameLost_; }
    int MoveTimeLimit() const { return moveTimeLimit_; }
    int SecondsLeft() const { return secondsLeft_; }
    bool ClockTicking() const { return ticking_; }
    bool DrawQuestionOpen() const { return drawQuestionOpen_; }
    bool ChoosingNewGame() const { return choosing_; }
    MatchResult Result() const { return result_; }
    // How the last game ended (meaningful once Result() is not None).
    const MatchEnd& End() const { return end_; }
    const std::vector<PlayedMove>& Moves() const { return moves_; }
    // The game as records keep it, in step with every move.
    const MatchRecord& Record() const { return record_; }
    // Whether the position after move i (0-based) came for the third time.
    bool RepeatedAfter(std::size_t i) const { return i < repeated_.size() && repeated_[i]; }

  private:
    void StartClock(std::int64_t nowMs);
    void StopClock();
    void ClockSecond(int secondsLeft);
    void EndGame(bool newGameEnabled, MatchResult result, EndReason reason = EndReason::Draw);
    void Send(std::string_view line) { outbox_.SendLine(line); }
    void BeginRecord(int handicap);
    void KeepMove(const PlayedMove& played);
    std::string StartedStatus(std::string_view opening) const;
    char OpponentSide() const;

    MatchOutbox& outbox_;
    MatchView& view_;

    Position position_;
    bool myTurn_ = false;
    bool running_ = false;  // from a start to its end, whichever side started it
    bool ownGame_ = false;  // the running game was started here
    bool gameLost_ = false;
    MatchResult result_ = MatchResult::None;
    MatchEnd end_;
    std::vector<PlayedMove> moves_;
    MatchRecord record_;
    std::vector<bool> repeated_;

    int moveTimeLimit_ = 0;
    int secondsLeft_ = 0;  // of the local move
    bool ticking_ = false;
    std::int64_t clockStartMs_ = 0;

    bool drawQuestionOpen_ = false;
    bool choosing_ = false;
    bool choiceOvertaken_ = false;
    bool tookTheCall_ = false;
    PeerKind peer_ = PeerKind::Plain;
    int lastTimeIndex_ = 0;
    int lastHandicap_ = 0;
};

}  // namespace tolvan
