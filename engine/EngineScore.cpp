#include "engine/EngineScore.h"

#include <cstdlib>

#include "rules/Board.h"

namespace tolvan {
namespace {

// One order for all scores: mates given above all pawns (sooner higher),
// mates suffered below (sooner lower). "mate 0" is a mate already suffered.
constexpr long long kMateRank = 1'000'000'000;

long long Rank(EngineScore score) {
    if (score.kind == EngineScore::Kind::Centipawns) return score.value;
    if (score.value > 0) return kMateRank - score.value;
    return -kMateRank - score.value;
}

}  // namespace

RedEvaluation ForRed(EngineScore score, char toMove) {
    const int sign = toMove == kRedSide ? 1 : -1;
    if (score.kind == EngineScore::Kind::Centipawns) return {sign * score.value / 100.0, {}};
    // "mate 0" is the side to move mated now: bad for it, like any negative count.
    const int forMover = score.value > 0 ? 1 : -1;
    return {sign * forMover * kMatePawns, sign * score.value};
}

bool IsBetter(EngineScore a, EngineScore b) {
    return Rank(a) > Rank(b);
}

bool AcceptsDrawOffer(EngineScore ownScore) {
    if (ownScore.kind == EngineScore::Kind::Mate) return ownScore.value <= 0;
    return ownScore.value < kDrawAcceptBelowCentipawns;
}

}  // namespace tolvan
