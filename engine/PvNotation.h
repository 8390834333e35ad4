// A line of moves written as the move list writes them.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "rules/GamePosition.h"

namespace tolvan {

// The standard notation (StandardNotation, UTF-8) of each move of `pv` (red
// frame) played on from `position`, in order. It stops before the first move
// our rules refuse, so every text names a move that can be played.
std::vector<std::string> PvNotation(const GamePosition& position, std::span<const Move> pv);

}  // namespace tolvan
