// Every game started here gets a random id, so that two copies meeting again
// after a lost link can tell whether they hold the same game.
#pragma once

#include <cstdint>

namespace tolvan {

using GameId = std::uint64_t;
inline constexpr GameId kNoGameId = 0;

// A fresh random id, never kNoGameId.
GameId NewGameId();

}  // namespace tolvan
