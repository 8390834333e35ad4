// The computer's strength levels 1..8 on the engine's options, and how long it
// may think for a move. Level 1 is the weakest and the fastest.
#pragma once

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace tolvan {

inline constexpr int kWeakestLevel = 1;
inline constexpr int kStrongestLevel = 8;

struct EngineStrength {
    int skillLevel = 20;                  // the engine's "Skill Level", -20..20
    std::chrono::milliseconds thinkTime;  // for one move, before the player's limit
};

// The level's settings; levels outside 1..8 are taken as the nearest one.
EngineStrength StrengthOfLevel(int level);

// The UCI options (name, value) that set the level, in the order to send them.
std::vector<std::pair<std::string, std::string>> StrengthOptions(int level);

// The options that undo any level: the engine's full skill, for a hint.
std::vector<std::pair<std::string, std::string>> FullStrengthOptions();

// Left of the player's per-move limit for the move to reach the board after the
// engine has answered: this much, or half the limit when that is less.
inline constexpr std::chrono::milliseconds kMoveLimitMargin{1000};

// The engine's time for a move at this level under the player's per-move limit
// (seconds, 0 for none): the level's time, never more than the limit less the
// margin.
std::chrono::milliseconds ThinkTime(int level, int moveLimitSeconds);

}  // namespace tolvan
