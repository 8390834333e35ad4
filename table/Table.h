// The table the two players sit at: it runs the match against the opponent
// (the person over the link, or the computer, the second opponent), owns the
// move clock, the held-game timer and the game's file; what the match shows
// goes straight to the window's view. The window calls its verbs (wait,
// dial, hang up, start a game, move, offer or answer a draw, give up, chat);
// what happens on the link comes back as signals. The session owns the
// sockets; the link opponent alone turns the game into lines. Qt Core only.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <string>
#include <string_view>

#include "match/Match.h"
#include "match/MatchKeeper.h"
#include "match/MatchView.h"
#include "net/KnownPeers.h"
#include "net/Session.h"
#include "table/ComputerGame.h"
#include "table/GameFile.h"
#include "table/HeldGameStore.h"
#include "table/LinkOpponent.h"
#include "table/Opponent.h"
#include "table/RouterDoor.h"

namespace tolvan {

class ComputerOpponent;

class Table : public QObject, private MatchKeeper, private OpponentListener {
    Q_OBJECT
  public:
    struct Options {
        Session::Options link;
        // Monotonic milliseconds for the move clock; null: a real one.
        std::function<qint64()> elapsedMs;
        // Where the held game is kept on disk (HeldGamePath()); empty: nowhere.
        QString heldGamePath;
        // Wall-clock Unix milliseconds for the held game's file; null: the system's.
        std::function<qint64()> wallMs;
        // Where this copy's identity for encrypted links is kept
        // (IdentityPath()); empty: links stay plain.
        QString identityPath;
        // Where the peers paired with are remembered (KnownPeersPath());
        // empty: in memory only.
        QString knownPeersPath;
    };

    // Everything the match shows goes on to `view`, the window.
    Table(Options options, MatchView& view, QObject* parent = nullptr);
    ~Table() override;

    // The link.
    // Starts waiting for a caller; false with a reason fit for the status line.
    bool Wait(QString* whyNot);
    void StopWaiting();
    bool Waiting() const;
    void Dial(const QString& host);
    // Lets queued lines go, then closes; the end of the session is told at
    // once (linkEnded), and only once.
    void HangUp();
    // The player ends the link on purpose: a peer of ours hears first whether
    // this copy holds the running game and will come back for it. True when
    // such a line went, and the link closes once it has left (linkClosed).
    bool Leave();
    bool Linked() const;

    // At start-up: a game held on disk when this copy last stopped, whose
    // time is not up, is held again as if the link had just gone.
    void TakeUpHeldGame();

    // The game.
    void BeginNewGameChoice();
    // Unpaired: the link's pairing is not settled yet.
    enum class StartResult { Started, Overtaken, NoLink, Unpaired };
    StartResult StartGame(int timeIndex, int handicap);
    void EndNewGameChoice();

    // The computer (TableComputer.cpp). It sits down only when no link is up
    // and no game runs; its game begins once its engine is ready
    // (computerSeated). False with a reason fit for the status line.
    bool PlayComputer(const ComputerGame& game, QString* whyNot);
    // The computer leaves; a game it was playing ends without a winner.
    void LeaveComputer();
    // The computer from PlayComputer on (its engine may still be getting
    // ready) until it leaves; null otherwise.
    ComputerOpponent* Computer() const { return computer_; }
    // Judges and plays the local player's move; false when it is refused.
    bool PlayMove(Move move);
    // The player reached for a piece in the opponent's turn.
    void TryOutOfTurn();
    void OfferDraw();
    void AnswerDrawOffer(bool accept);
    void Surrender();
    // The move clock's tick.
    void Tick();

    // Chat: sends the text as the peer reads it; returns it as the peer will show it.
    QString Chat(const QString& text);
    // "^shutup" (true) and "^unshutup" (false).
    void SilencePeer(bool silent);

    Match& CurrentMatch() { return match_; }
    const Match& CurrentMatch() const { return match_; }
    Session& Link() { return link_.Link(); }
    const Session& Link() const { return link_.Link(); }
    // The waiting port on the home router: opened and closed with waiting.
    RouterDoor& Door() { return door_; }
    const RouterDoor& Door() const { return door_; }
    GameFile& File() { return file_; }
    // The peers paired with; the list the player views and edits.
    KnownPeers& Peers() { return knownPeers_; }
    // The one-second tick of the move clock (the form's Timer1).
    QTimer* Clock() { return &clock_; }
    qint64 ElapsedMs() const;

  signals:
    // A session came up: our side took the call or made it.
    void linkUp(bool tookTheCall, const QString& peerAddress);
    void connectFailed(ConnectFailure why);
    // The connection, lookup or call has ended (every time).
    void linkClosed();
    // A session that was up has ended: said once, whoever ended it.
    void linkEnded();
    void versionMismatch();
    // TLS was agreed but did not come about; the link has ended. Why, for the status line.
    void secureLinkFailed(const QString& why);
    // Lines waiting to go were dropped, chat first.
    void linesDropped();
    void chatReceived(const QString& text);
    // The peer locks (true) or frees (false) the local chat entry.
    void chatLocked(bool locked);
    // The computer is ready and its game begins; it has left (for whatever reason).
    void computerSeated();
    void computerLeft();

  private:
    void WireLink();
    // Loads or makes the identity the first time a link is about to be made.
    void TakeIdentity();
    void ReportRouterOutcome(const router::MappingOutcome& outcome);
    void EndSession();
    void SeatComputer();
    void ComputerFailed(const QString& text);
    // The file follows the game: the running game while it could be held,
    // else the held one, else none.
    void KeepHeldGame();
    void ScheduleKeepHeldGame();
    void WriteHeldGame(const HeldGame& game, qint64 savedUnixMs);
    // Once, until a write succeeds again.
    void SayHeldGameNotKept(const QString& why);
    qint64 WallMs() const;

    // MatchKeeper: the clock, the resume wait and the game's files.
    void SetClockTicking(bool on) override;
    void AwaitResumeAnswer(bool waiting) override;
    void GameBegan() override;
    void MoveKept() override;
    void GameFinished() override;

    // OpponentListener: what the opponent says goes to the match.
    void OnNewGame(int timeIndex, int handicap) override;
    bool OnMove(Move moverView, const std::optional<std::string>& remark) override;
    void OnTookGeneral() override { match_.ReceiveWin(); }
    void OnClock(int seconds) override { match_.ReceiveClock(seconds); }
    void OnTimeUp() override { match_.ReceiveTimeUp(); }
    void OnDrawOffer() override { match_.ReceiveDrawOffer(); }
    void OnDrawAnswer(bool accepted) override;
    void OnSurrender() override { match_.ReceiveSurrender(); }
    void OnWords(const std::string& text) override;
    void OnGameId(GameId id) override;
    void OnResumeOffer(const std::optional<ResumeOffer>& offer) override;
    void OnLeaving(const std::optional<GameId>& heldId) override { match_.ReceiveLeaving(heldId); }
    void OnFingerprint(int moveCount, std::uint64_t digest) override {
        match_.ReceiveDigest(moveCount, digest);
    }
    void OnBoardsDiffer(int moveCount) override { match_.ReceiveBoardsDiffer(moveCount); }

    Options options_;
    MatchView& view_;
    QElapsedTimer monotonic_;  // started with the table
    LinkOpponent link_;        // owns the session, a child of the table
    Session* session_;
    Match match_;
    Opponent* opponent_ = &link_;           // who is on the other side: the link or the computer
    ComputerOpponent* computer_ = nullptr;  // seated, or getting ready
    GameFile file_;
    HeldGameStore heldFile_;
    bool heldWriteDue_ = false;
    bool heldWriteFailureSaid_ = false;
    RouterDoor door_;  // made after the session, gone before it
    // Members that are also children: they go before the table, never twice.
    QTimer clock_;              // the move clock's tick
    QTimer heldGameTimer_;      // drops a held game when its time is up
    QTimer resumeWait_;         // gives up on the peer's word on a held game
    bool sessionEnded_ = true;  // the end of the last session has been told
    bool identityTaken_ = false;
    KnownPeers knownPeers_;
};

}  // namespace tolvan
