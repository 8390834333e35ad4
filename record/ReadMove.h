// One move of a record read in whichever notation it is written: ICCS
// coordinates, WXF, or Chinese; and judged by the rules engine.
#pragma once

#include <string_view>

#include "rules/GamePosition.h"
#include "rules/Move.h"

namespace tolvan {

enum class MoveReading {
    Read,       // `move` holds it, in red's frame
    NotAMove,   // the text is no move of any of the three notations
    Illegal,    // a move, but not one the side to move may play
    Ambiguous,  // more than one legal move fits the text
};

struct ReadMoveOutcome {
    MoveReading reading = MoveReading::NotAMove;
    Move move;
};

// The text of one move, without move number or annotation marks.
ReadMoveOutcome ReadMove(const GamePosition& position, std::string_view text);

}  // namespace tolvan
