// Moves as coordinates: files A..I from red's left, ranks 0..9 from red's
// side, from-square and to-square, e.g. H2-E2.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "rules/Move.h"

namespace tolvan {

// A red-frame move, upper case with the dash.
std::string IccsText(Move move);

// XBoard's coordinates for xiangqi are the same squares, lower case and without
// the dash: h2e2.
std::string XboardMoveText(Move move);

// Reads "H2-E2", "h2e2" and the like into a red-frame move; nullopt when the
// text is not of that shape. Says nothing of legality.
std::optional<Move> IccsMoveFromText(std::string_view text);

}  // namespace tolvan
