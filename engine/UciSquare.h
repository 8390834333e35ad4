// Squares, moves and positions as a UCI xiangqi engine writes them. Moves keep
// the red frame of the records (files a..i from red's left); the engine counts
// ranks 1..10 from red's side where ICCS counts 0..9, so "h2e2" is "h3e3" to
// it. This is the one place that turns one into the other.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "rules/GamePosition.h"
#include "rules/Move.h"

namespace tolvan {

// A red-frame move as the engine writes it, e.g. "h3e3", "a10a9".
std::string UciMoveText(Move redFrame);

// The engine's text of a move, back in the red frame. Exactly a file a..i and a
// rank 1..10, twice; nullopt for anything else (promotion letters included).
// Says nothing of legality.
std::optional<Move> UciMoveFromText(std::string_view text);

// "position fen <placement> w|b - - 0 1 [moves ...]" for the game that began
// at `start` and went on with `moves` (red frame). The caller has checked the
// moves: the engine skips what it cannot play without a word.
std::string UciPositionCommand(const GamePosition& start, std::span<const Move> moves);

}  // namespace tolvan
