// The moves that keep the side to move clear of losing by the repetition rule,
// for a player (the computer) whose own search does not know the rule.
#pragma once

#include <vector>

#include "rules/Move.h"
#include "rules/RepetitionJudge.h"
#include "rules/RepetitionVerdict.h"

namespace tolvan {

// Whether the verdict makes `side` (kRedSide or kGreenSide) lose.
bool LosesFor(const RepetitionVerdict& verdict, char side);

// The legal red-frame moves of the side to move in the judge's position that
// do not make it lose by the rule. Empty when there is nothing to leave out:
// no move loses, or every one does (the side may then play any).
std::vector<Move> RepetitionSafeMoves(const RepetitionJudge& judge);

}  // namespace tolvan
