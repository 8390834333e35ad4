#include "match/ResumeDecision.h"

namespace tolvan {

std::optional<UiText> WhyNotResumed(const std::optional<ResumeOffer>& ours,
                                    const std::optional<ResumeOffer>& theirs) {
    if (!ours && !theirs) return UiText();
    if (!ours) return TOLVAN_TR("Resume", "本機沒有保留這一局，對局未能恢復");
    if (!theirs) return TOLVAN_TR("Resume", "對方沒有保留這一局，對局未能恢復");
    if (ours->gameId != theirs->gameId)
        return TOLVAN_TR("Resume", "雙方保留的不是同一局，對局未能恢復");
    if (ours->moveCount != theirs->moveCount)
        return TOLVAN_TR("Resume", "雙方保留的步數不同，對局未能恢復");
    if (ours->digest != theirs->digest)
        return TOLVAN_TR("Resume", "雙方保留的棋盤不同，對局未能恢復");
    return std::nullopt;
}

}  // namespace tolvan
