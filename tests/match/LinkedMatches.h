// Two matches joined as the link joins them, their words written as lines
// (MatchLines) and read back (HandleLine), with no sockets and no timers:
// each line a copy sends waits in flight until the test delivers it, so a
// test chooses the order in which the two copies see things. Every status,
// remark, cue and line is kept in order for the test to compare.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "match/Match.h"
#include "net/EncodeLine.h"
#include "net/HandleLine.h"
#include "net/MatchLines.h"
#include "net/MessageHandler.h"
#include "net/PeerAbilities.h"

namespace tolvan::testing {

// A peer of ours before its announcement: it keeps the new-game rule.
inline PeerAbilities OursBeforeAnnouncing() {
    PeerAbilities peer;
    peer.newGameRule = true;
    return peer;
}

// A peer of ours announcing resume and digest as given.
inline PeerAbilities Announced(bool resume, bool digest) {
    PeerAbilities peer = OurAbilities();
    peer.resume = resume;
    peer.digest = digest;
    return peer;
}

class Copy : public MatchLines,
             public MatchView,
             public MatchBoard,
             public MatchKeeper,
             public MessageHandler {
  public:
    Match match{*this, *this, *this};
    std::deque<std::string> outgoing;  // sent, not yet delivered
    std::vector<std::string> record;   // everything shown, played or sent, in order
    std::vector<std::string> sent;
    int drawQuestions = 0;
    int choicesCancelled = 0;
    int movesPlayed = 0;
    std::vector<std::string> ends;  // EndSummary of each game that ended
    std::int64_t nowMs = 0;
    bool newGameEnabled = false;  // as the view's 新局 button stands
    bool awaitingResume = false;  // the view's wait for the peer's word runs

    // MatchLines: the match's words as the lines that go.
    void SendLine(std::string_view line) override {
        outgoing.emplace_back(line);
        sent.emplace_back(line);
        record.push_back("sent " + std::string(line));
    }

    // MatchView
    // The texts as their source reads, placeholders filled.
    void ReportStatus(const UiText& text) override { record.push_back("status " + text.Filled()); }
    void LogEvent(const UiText& text) override { record.push_back("result " + text.Filled()); }
    void OwnRemark(const UiText& text) override { record.push_back("own " + text.Filled()); }
    void OpponentRemark(const UiText& text) override {
        record.push_back("opponent " + text.Filled());
    }
    void PlayCue(std::string_view name) override { record.push_back("cue " + std::string(name)); }
    MatchBoard& Board() override { return *this; }
    void LayOutPieces(SetupSide, int) override {}
    void LayOutPosition(const Position&) override {}
    void MovePieceImages(Move) override {}
    void ShowGameStarted(char) override { newGameEnabled = false; }
    void FlipTurnBulbs() override {}
    void ShowGameOver(bool enabled) override { newGameEnabled = enabled; }
    void TurnTaken() override {}
    void SetClockRange(int) override {}
    void SetClockValue(int) override {}
    void AskDrawOffer() override { ++drawQuestions; }
    void CloseDrawQuestion() override { record.push_back("question closed"); }
    void CancelNewGameChoice() override { ++choicesCancelled; }
    void MovePlayed(const PlayedMove&) override { ++movesPlayed; }
    void GameEnded(const MatchEnd& end) override { ends.push_back(EndSummary(end).Filled()); }
    void ShowGamePaused() override { record.push_back("paused"); }

    // MatchKeeper
    void SetClockTicking(bool) override {}
    void AwaitResumeAnswer(bool waiting) override { awaitingResume = waiting; }
    void GameBegan() override {}
    void MoveKept() override {}
    void GameFinished() override {}

    // MessageHandler: what a received line does.
    void OnVersion(const std::string&) override {}
    void OnChat(const std::string&) override {}
    void OnEgg(const std::string&) override {}
    void OnNewGame(int t, int h) override { match.ReceiveNewGame(t, h, nowMs); }
    void OnDrawOffer() override { match.ReceiveDrawOffer(); }
    void OnDrawAccepted() override { match.ReceiveDrawAccepted(); }
    void OnDrawRefused() override { match.ReceiveDrawRefused(); }
    void OnSurrender() override { match.ReceiveSurrender(); }
    void OnClock(int s) override { match.ReceiveClock(s); }
    void OnTimeUp() override { match.ReceiveTimeUp(); }
    void OnMove(const MoveMessage& m) override {
        match.ReceiveMove({{m.fromCol, m.fromRow}, {m.toCol, m.toRow}}, m.text, nowMs);
    }
    void OnWin() override { match.ReceiveWin(); }
    void OnGameId(std::uint64_t id) override { match.ReceiveGameId(id); }
    void OnResumeOffer(const std::optional<ResumeOffer>& offer) override {
        match.ReceiveResumeOffer(offer, nowMs);
    }
    void OnLeaving(const std::optional<std::uint64_t>& id) override { match.ReceiveLeaving(id); }
    void OnDigest(int n, std::uint64_t digest) override { match.ReceiveDigest(n, digest); }
    void OnBoardsDiffer(int n) override { match.ReceiveBoardsDiffer(n); }
};

// A copy of version 1.0.3 as far as starting games goes: it takes every
// "new" it receives as the opponent's game, and starts its own as red when
// its player presses OK, whatever arrived while the dialog was open.
class PlainPeer : public MessageHandler {
  public:
    std::deque<std::string> outgoing;
    char side = 0;
    int timeIndex = -1;
    int handicap = -1;

    void PressOk(int t, int h) {
        side = kRedSide;
        timeIndex = t;
        handicap = h;
        outgoing.push_back("new" + std::to_string(t) + std::to_string(h));
    }
    void OnNewGame(int t, int h) override {
        side = kGreenSide;
        timeIndex = t;
        handicap = h;
    }
    void OnVersion(const std::string&) override {}
    void OnChat(const std::string&) override {}
    void OnEgg(const std::string&) override {}
    void OnDrawOffer() override {}
    void OnDrawAccepted() override {}
    void OnDrawRefused() override {}
    void OnSurrender() override {}
    void OnClock(int) override {}
    void OnTimeUp() override {}
    void OnMove(const MoveMessage&) override {}
    void OnWin() override {}
};

// Hands the oldest line in `lines` to `to`; false when none was in flight.
inline bool DeliverOne(std::deque<std::string>& lines, MessageHandler& to) {
    if (lines.empty()) return false;
    // As on the wire: Big5, and the line end taken off again by the framing.
    const std::string wire = EncodeLine(lines.front());
    lines.pop_front();
    HandleLine(std::string_view(wire).substr(0, wire.size() - 2), to);
    return true;
}

inline bool DeliverOne(Copy& from, MessageHandler& to) {
    return DeliverOne(from.outgoing, to);
}

inline void DeliverAll(std::deque<std::string>& lines, MessageHandler& to) {
    while (DeliverOne(lines, to)) {
    }
}

inline void DeliverAll(Copy& from, MessageHandler& to) {
    DeliverAll(from.outgoing, to);
}

// Both ways until nothing is in flight.
inline void Settle(Copy& x, Copy& y) {
    while (DeliverOne(x, y) || DeliverOne(y, x)) {
    }
}

}  // namespace tolvan::testing
