// A move of a game as it was played.
#pragma once

#include <string>

#include "rules/Board.h"
#include "rules/Move.h"

namespace tolvan {

// A move as it was played, in the local player's view.
struct PlayedMove {
    Move move;
    char side = kRedSide;  // the colour that moved
    std::string text;      // as shown: the local notation, or the text received
};

}  // namespace tolvan
