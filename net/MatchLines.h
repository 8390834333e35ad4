// The match's words as the protocol's lines: each call of MatchOutbox becomes
// one line, UTF-8 without its line end, handed to SendLine.
#pragma once

#include <string_view>

#include "match/MatchOutbox.h"

namespace tolvan {

class MatchLines : public MatchOutbox {
  public:
    void NewGame(int timeIndex, int handicap) override;
    void OwnMove(Move ownView, std::string_view remark) override;
    void TookGeneral() override;
    void ClockLeft(int seconds) override;
    void TimeUp() override;
    void OfferDraw() override;
    void AnswerDraw(bool accept) override;
    void Surrender() override;
    void AnnounceGameId(GameId id) override;
    void OfferResume(const std::optional<ResumeOffer>& offer) override;
    void Leaving(GameId heldId) override;
    void Fingerprint(int moveCount, std::uint64_t digest) override;
    void BoardsDiffer(int moveCount) override;

  protected:
    // One line as UTF-8 text, without its line end.
    virtual void SendLine(std::string_view line) = 0;
};

}  // namespace tolvan
