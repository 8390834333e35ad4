/*
 * Replays a record's moves in order from its start position, applying each with Played to the
 * position before it, and keeps either every position or only the last.
 */
#include "record/Replay.h"

namespace tolvan {

std::vector<GamePosition> ReplayPositions(const GameRecord& record) {
    std::vector<GamePosition> positions;
    positions.reserve(record.moves.size() + 1);
    positions.push_back(record.start);
    for (const RecordedMove& m : record.moves)
        positions.push_back(Played(positions.back(), m.move));
    return positions;
}

GamePosition FinalPosition(const GameRecord& record) {
    GamePosition position = record.start;
    for (const RecordedMove& m : record.moves) position = Played(position, m.move);
    return position;
}

}  // namespace tolvan
