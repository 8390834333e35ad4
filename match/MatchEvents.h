// What a match tells its view about moves played and games ended.
#pragma once

#include <string>

#include "match/PlayedMove.h"
#include "rules/Board.h"
#include "rules/Move.h"
#include "text/UiText.h"

namespace tolvan {

enum class MatchResult { None, LocalWin, LocalLoss, Draw };

enum class EndReason { Mate, Stalemate, GeneralTaken, Time, Surrender, Draw };

struct MatchEnd {
    MatchResult result = MatchResult::None;
    char winner = 0;  // kRedSide or kGreenSide; 0 for a draw
    EndReason reason = EndReason::Draw;
};

// The result in a few words, as the status line and the move list show it
// and as the record's Termination tag keeps it (filled, untranslated):
// "紅勝：將死", "綠勝：超時", "和局", "紅方認輸", ...
UiText EndSummary(const MatchEnd& end);

}  // namespace tolvan
