// A person at another copy, over the link: the match's words go out as the
// protocol's lines through the session, which owns the sockets, and the
// lines the peer sends come back parsed (HandleLine) and are told to the
// table in game terms. The peer's lock on our chat entry is the link's own.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "net/MatchLines.h"
#include "net/MessageHandler.h"
#include "net/Session.h"
#include "table/Opponent.h"

namespace tolvan {

class LinkOpponent : public MatchLines, public Opponent, private MessageHandler {
  public:
    // The session is made here, a child of `sessionParent`; `listener` hears
    // the peer; `chatLocked` hears the peer lock (true) or free our chat entry.
    LinkOpponent(Session::Options options, OpponentListener& listener,
                 std::function<void(bool)> chatLocked, QObject* sessionParent);

    Session& Link() { return *session_; }
    const Session& Link() const { return *session_; }

    bool Present() const override { return session_->IsUp(); }
    QString Name() const override { return session_->PeerAddress(); }

    // Sends chat as the peer reads it; returns it as the peer will show it.
    QString Chat(const QString& text) { return session_->SendChat(text); }
    // "^shutup" (true) and "^unshutup" (false): locks or frees the peer's chat entry.
    void SilencePeer(bool silent);

  private:
    void SendLine(std::string_view line) override { session_->SendLine(line); }

    // MessageHandler: the peer's lines, already checked, told in game terms.
    void OnVersion(const std::string&) override {}  // the session checks it
    void OnChat(const std::string& text) override { listener_.OnWords(text); }
    void OnEgg(const std::string& value) override;
    void OnNewGame(int timeIndex, int handicap) override {
        listener_.OnNewGame(timeIndex, handicap);
    }
    void OnDrawOffer() override { listener_.OnDrawOffer(); }
    void OnDrawAccepted() override { listener_.OnDrawAnswer(true); }
    void OnDrawRefused() override { listener_.OnDrawAnswer(false); }
    void OnSurrender() override { listener_.OnSurrender(); }
    void OnClock(int seconds) override { listener_.OnClock(seconds); }
    void OnTimeUp() override { listener_.OnTimeUp(); }
    void OnMove(const MoveMessage& move) override;
    void OnWin() override { listener_.OnTookGeneral(); }
    void OnGameId(std::uint64_t id) override { listener_.OnGameId(id); }
    void OnResumeOffer(const std::optional<ResumeOffer>& offer) override {
        listener_.OnResumeOffer(offer);
    }
    void OnLeaving(const std::optional<std::uint64_t>& heldId) override {
        listener_.OnLeaving(heldId);
    }
    void OnDigest(int moveCount, std::uint64_t digest) override {
        listener_.OnFingerprint(moveCount, digest);
    }
    void OnBoardsDiffer(int moveCount) override { listener_.OnBoardsDiffer(moveCount); }

    OpponentListener& listener_;
    std::function<void(bool)> chatLocked_;
    Session* session_;
};

}  // namespace tolvan
