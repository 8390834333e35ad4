/*
 * Writes an engine line move by move on a copy of the position, stopping at the first move the
 * rules refuse.
 */
#include "engine/PvNotation.h"

#include "rules/StandardNotation.h"

namespace tolvan {

std::vector<std::string> PvNotation(const GamePosition& position, std::span<const Move> pv) {
    std::vector<std::string> texts;
    GamePosition now = position;
    for (const Move move : pv) {
        if (!IsAcceptableRecordMove(now, move)) break;
        texts.push_back(StandardNotation(SeatView(now, kRedSide), move));
        now = Played(now, move);
    }
    return texts;
}

}  // namespace tolvan
