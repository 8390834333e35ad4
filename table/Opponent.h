// Who sits on the other side of the table: a person at another copy over
// the link (LinkOpponent), or the computer (ComputerOpponent). The match
// speaks to either in moves and offers (MatchOutbox); either answers the
// table in the same terms (OpponentListener). Only LinkOpponent and net/
// know the protocol's lines.
//
// Game-level, said by both kinds: a new game, a move with its words, the
// general taken, the clock's seconds, time up, a draw offer and its answer,
// a surrender, the other side's words (chat), and, for a side that can
// (PeerAbilities), game ids, resuming, leaving on purpose and the boards'
// fingerprints. Link-level, the session's alone: the version and extension
// lines, the heartbeat, chat's encoding, pacing, the busy line, and the
// peer's lock on our chat entry ("egg").
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <string>

#include "match/GameId.h"
#include "match/ResumeOffer.h"
#include "rules/Move.h"

namespace tolvan {

// Each kind is also the MatchOutbox the match speaks to while it sits there.
class Opponent {
  public:
    virtual ~Opponent() = default;

    // Someone sits there now: a game can be played.
    virtual bool Present() const = 0;
    // The name the record gives the other side.
    virtual QString Name() const = 0;
};

// What the opponent says, in game terms; squares in its own view.
class OpponentListener {
  public:
    virtual ~OpponentListener() = default;

    virtual void OnNewGame(int timeIndex, int handicap) = 0;  // 0..3, 0..6
    // `remark` as a person's copy wrote it; none from the computer, whose
    // words the match writes. False when the match refused the move.
    virtual bool OnMove(Move moverView, const std::optional<std::string>& remark) = 0;
    virtual void OnTookGeneral() = 0;
    virtual void OnClock(int seconds) = 0;
    virtual void OnTimeUp() = 0;
    virtual void OnDrawOffer() = 0;
    virtual void OnDrawAnswer(bool accepted) = 0;
    virtual void OnSurrender() = 0;
    virtual void OnWords(const std::string& text) = 0;
    virtual void OnGameId(GameId id) = 0;
    virtual void OnResumeOffer(const std::optional<ResumeOffer>& offer) = 0;
    virtual void OnLeaving(const std::optional<GameId>& heldId) = 0;
    virtual void OnFingerprint(int moveCount, std::uint64_t digest) = 0;
    virtual void OnBoardsDiffer(int moveCount) = 0;
};

}  // namespace tolvan
