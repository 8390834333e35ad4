// The FEN tag of a record: a start other than the full opening.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "rules/GamePosition.h"
#include "text/UiText.h"

namespace tolvan {

// The full six fields, e.g. "... w - - 0 1".
std::string RecordFen(const GamePosition& position);

// The start a FEN tag gives. Beyond what PositionFromFen reads, refuses what no
// game can reach: other than one general a side or more pieces of a kind than a
// side has, a general outside its palace, and the side not to move in check.
// "r" is taken for red to move as well as "w". On failure, nullopt and, when
// `reason` is given, why.
std::optional<GamePosition> GamePositionFromFen(std::string_view fen, UiText* reason);

}  // namespace tolvan
