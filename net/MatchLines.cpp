#include "net/MatchLines.h"

#include "net/MessageFormat.h"
#include "net/Protocol.h"

namespace tolvan {

void MatchLines::NewGame(int timeIndex, int handicap) {
    SendLine(FormatNewGame(timeIndex, handicap));
}

void MatchLines::OwnMove(Move m, std::string_view remark) {
    SendLine(FormatMove(m.from.col, m.from.row, m.to.col, m.to.row, remark));
}

void MatchLines::TookGeneral() {
    SendLine(command::kWin);
}

void MatchLines::ClockLeft(int seconds) {
    SendLine(FormatClock(seconds));
}

void MatchLines::TimeUp() {
    SendLine(command::kTimeUp);
}

void MatchLines::OfferDraw() {
    SendLine(command::kDrawOffer);
}

void MatchLines::AnswerDraw(bool accept) {
    SendLine(accept ? command::kDrawAccepted : command::kDrawRefused);
}

void MatchLines::Surrender() {
    SendLine(command::kSurrender);
}

void MatchLines::AnnounceGameId(GameId id) {
    SendLine(FormatGameId(id));
}

void MatchLines::OfferResume(const std::optional<ResumeOffer>& offer) {
    SendLine(FormatResumeOffer(offer));
}

void MatchLines::Leaving(GameId heldId) {
    SendLine(FormatLeaving(heldId));
}

void MatchLines::Fingerprint(int moveCount, std::uint64_t digest) {
    SendLine(FormatDigest(moveCount, digest));
}

void MatchLines::BoardsDiffer(int moveCount) {
    SendLine(FormatBoardsDiffer(moveCount));
}

}  // namespace tolvan
