// What a match tells its view about moves played and games ended.
#pragma once

#include <string>

#include "match/PlayedMove.h"
#include "rules/Board.h"
#include "rules/Move.h"
#include "text/UiText.h"

namespace tolvan {

enum class MatchResult { None, LocalWin, LocalLoss, Draw };

// Repetition: the repetition rule's verdict, whose reason MatchEnd keeps.
enum class EndReason { Mate, Stalemate, GeneralTaken, Time, Surrender, Draw, Repetition };

struct MatchEnd {
    MatchResult result = MatchResult::None;
    char winner = 0;  // kRedSide or kGreenSide; 0 for a draw
    EndReason reason = EndReason::Draw;
    std::string repetition;  // with Repetition: the verdict's reason, e.g. "長將"
};

// The result in a few words, as the status line and the move list show it
// and as the record's Termination tag keeps it (filled, untranslated):
// "紅勝：將死", "綠勝：超時", "和局", "紅方認輸", "紅勝：長將", "和局：循環作和", ...
UiText EndSummary(const MatchEnd& end);

}  // namespace tolvan
