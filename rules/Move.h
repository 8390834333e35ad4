// One move of a piece from one square to another, in the local player's view.
#pragma once

#include "rules/Board.h"

namespace tolvan {

struct Move {
    Square from;
    Square to;
    friend constexpr bool operator==(Move, Move) = default;
};

}  // namespace tolvan
