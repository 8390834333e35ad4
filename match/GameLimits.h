// The limits of one game, whoever plays it: the move time a game may set,
// the handicaps, and the longest game an offer or the held-game file names.
#pragma once

namespace tolvan {

inline constexpr int kMaxTimeIndex = 3;  // 0 none, 1..3 minutes per move
inline constexpr int kMaxHandicap = 6;   // 0 none, 1..6 pieces given up
inline constexpr int kSecondsPerMinute = 60;
inline constexpr int kMaxMoveSeconds = kMaxTimeIndex * kSecondsPerMinute;
inline constexpr int kMaxMoveCount = 9999;  // moves of one game that can be held or offered
// The last seconds of a move, when the clock warns.
inline constexpr int kClockWarningSeconds = 10;

// The seconds per move a game's time index gives: 0 for none.
constexpr int MoveSeconds(int timeIndex) {
    return timeIndex * kSecondsPerMinute;
}

}  // namespace tolvan
