// What the match says to the other side, in the game's own terms. Whoever
// sits there takes it: the link writes each call as a protocol line
// (net/MatchLines), the computer plays on from it (table/ComputerOpponent).
// The match decides what is said and when; an extension's call is made only
// to a side that can take it (PeerAbilities).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "match/GameId.h"
#include "match/ResumeOffer.h"
#include "rules/Move.h"

namespace tolvan {

class MatchOutbox {
  public:
    virtual ~MatchOutbox() = default;

    // Our game begins: the local player is red.
    virtual void NewGame(int timeIndex, int handicap) = 0;
    // A local move in our own view, with its words as the mover writes them
    // ("炮2平5將軍!", numerals as digits).
    virtual void OwnMove(Move ownView, std::string_view remark) = 0;
    // Our move took the other side's general.
    virtual void TookGeneral() = 0;
    // The seconds left of our move, every few seconds.
    virtual void ClockLeft(int seconds) = 0;
    virtual void TimeUp() = 0;
    virtual void OfferDraw() = 0;
    virtual void AnswerDraw(bool accept) = 0;
    virtual void Surrender() = 0;

    // Resuming a game cut off by a lost link.
    virtual void AnnounceGameId(GameId id) = 0;
    // What we hold to go on with; none when nothing.
    virtual void OfferResume(const std::optional<ResumeOffer>& offer) = 0;
    // Our player leaves on purpose; the id of the game we hold and will come
    // back to, kNoGameId when none.
    virtual void Leaving(GameId heldId) = 0;

    // Checking that both sides show the same board.
    virtual void Fingerprint(int moveCount, std::uint64_t digest) = 0;
    virtual void BoardsDiffer(int moveCount) = 0;
};

}  // namespace tolvan
