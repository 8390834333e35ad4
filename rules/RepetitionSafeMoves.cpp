#include "rules/RepetitionSafeMoves.h"

#include "rules/GamePosition.h"
#include "rules/LegalMoves.h"

namespace tolvan {

bool LosesFor(const RepetitionVerdict& verdict, char side) {
    return verdict.outcome ==
           (side == kRedSide ? RepetitionOutcome::RedLoses : RepetitionOutcome::GreenLoses);
}

std::vector<Move> RepetitionSafeMoves(const RepetitionJudge& judge) {
    const char mover = judge.Current().toMove;
    Position seat = MoverView(judge.Current());
    std::vector<Move> safe;
    bool anyLoses = false;
    ForEachLegalMove(seat, [&](Move move) {
        const Move redFrame = SeatMove(move, mover);
        RepetitionJudge trial = judge;
        if (LosesFor(trial.Play(redFrame), mover)) {
            anyLoses = true;
            return;
        }
        safe.push_back(redFrame);
    });
    if (!anyLoses) safe.clear();
    return safe;
}

}  // namespace tolvan
