// Stepping through a record: the position before the first move and after
// each one.
#pragma once

#include <vector>

#include "record/GameRecord.h"

namespace tolvan {

// moves.size() + 1 positions: [0] the start, [i] after the i-th move. The moves
// are played as they stand; a record from ReadRecord has had them judged.
std::vector<GamePosition> ReplayPositions(const GameRecord& record);

// The position after the last move.
GamePosition FinalPosition(const GameRecord& record);

}  // namespace tolvan
