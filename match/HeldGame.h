// A game cut off by a lost link, kept for a while so that the same two copies
// can go on with it when they meet again.
#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

#include "match/GameId.h"
#include "match/PlayedMove.h"
#include "rules/Board.h"

namespace tolvan {

inline constexpr std::chrono::milliseconds kGameHeldFor = std::chrono::minutes(10);
// How long a held game waits on the peer's word before new games are free again.
inline constexpr std::chrono::milliseconds kResumeAnswerWait = std::chrono::seconds(10);

struct HeldGame {
    GameId id = kNoGameId;
    Position position;  // as it stood, the local side at the bottom
    Position start;     // where the game began
    char firstToMove = kRedSide;
    std::vector<PlayedMove> moves;
    bool myTurn = false;
    bool ownGame = false;  // started here
    int moveTimeLimit = 0;
    std::int64_t untilMs = 0;  // dropped from then on
};

}  // namespace tolvan
