// A held game written down, so that a copy closed or killed in the middle of
// a game can still go on with it when it runs again: a small text of
// "name value" lines, read back as hostile input.
//
//   tolvan-held-game 1
//   id 0123456789abcdef
//   saved 1797158400000        (wall clock, Unix milliseconds)
//   side r                     (the local player's colour: r or g)
//   first r                    (the colour that moved first)
//   own 1                      (the game was started here)
//   limit 60                   (seconds a move: 0, 60, 120 or 180)
//   start <90 piece codes>     (the local view, column by column)
//   move 8,8,5,8 r 炮二平五    (local view, the mover's colour, the text shown)
//   ...
//   end
//
// The position and the side to move are not written: they are what the moves
// make of the start, and a move the rules refuse makes the whole file void.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "match/GameLimits.h"
#include "match/HeldGame.h"
#include "text/UiText.h"

namespace tolvan {

// No held game is longer: 9999 moves of at most kMaxHeldMoveLine bytes each.
inline constexpr std::size_t kMaxHeldMoveLine = 128;
// A move's text is written without control bytes and cut to this many bytes
// (a peer's text can be longer), so that what is written can be read back.
inline constexpr std::size_t kMaxHeldMoveText = 96;
inline constexpr std::size_t kMaxHeldGameBytes =
    4096 + static_cast<std::size_t>(kMaxMoveCount) * (kMaxHeldMoveLine + 1);

struct StoredHeldGame {
    HeldGame game;  // untilMs left 0: the reader's clock is not the writer's
    std::int64_t savedUnixMs = 0;
};

std::string HeldGameText(const HeldGame& game, std::int64_t savedUnixMs);

// The game in `text`; nullopt and, when `why` is given, what is wrong.
std::optional<StoredHeldGame> ReadHeldGameText(std::string_view text, UiText* why = nullptr);

// How long a game written at `savedUnixMs` is still held at `nowUnixMs`;
// nullopt when its time is up. A write from the future means the clock was
// set back since: the file's age cannot be known, so it is held as if just
// written, never longer than a hold lasts (the peer's copy keeps its own time).
std::optional<std::chrono::milliseconds> HoldTimeLeft(std::int64_t savedUnixMs,
                                                      std::int64_t nowUnixMs);

}  // namespace tolvan
