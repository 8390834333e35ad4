// What the player chose for a game against the computer.
#pragma once

#include <QString>

#include "engine/EngineStrength.h"

namespace tolvan {

struct ComputerGame {
    bool playerRed = true;  // the player takes red and moves first
    int timeIndex = 0;      // the player's limit: 0 none, 1..3 minutes per move
    int handicap = 0;       // 0 none, 1..6 as the new-game dialog counts it, given by red
    int level = kWeakestLevel;
    QString program;  // the engine to run; empty: Debian's
};

}  // namespace tolvan
