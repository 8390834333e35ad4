// A short fingerprint of a position that both players compute alike from
// their own seats: 64-bit FNV-1a over the position's FEN, its placement from
// black's (green's) side and the side to move ("w" red, "b" green), as in
// "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w".
#pragma once

#include <cstdint>
#include <string_view>

#include "rules/Board.h"
#include "rules/GamePosition.h"

namespace tolvan {

std::uint64_t Fnv1a64(std::string_view bytes);

// `seatView` is a player's own view (own pieces at the bottom); `toMove` the
// colour to move.
std::uint64_t PositionDigest(const Position& seatView, char toMove);
std::uint64_t PositionDigest(const GamePosition& position);

}  // namespace tolvan
