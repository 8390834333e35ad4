#include "engine/AnalysisLines.h"

#include <algorithm>

#include "rules/LegalMoves.h"

namespace tolvan {

int LegalMoveCount(const GamePosition& position) {
    Position mover = MoverView(position);
    int count = 0;
    ForEachLegalMove(mover, [&count](Move) { ++count; });
    return count;
}

void AnalysisLines::Begin(const GamePosition& position, int wanted) {
    lineCount_ = std::min(wanted, LegalMoveCount(position));
    growing_.assign(static_cast<std::size_t>(lineCount_), {});
    complete_.clear();
}

bool AnalysisLines::Take(const EngineInfo& info) {
    if (!info.score || info.pv.empty() || info.multiPv > lineCount_) return false;
    growing_[static_cast<std::size_t>(info.multiPv - 1)] = {info.depth, *info.score, info.pv};
    // A depth is done when every line has reached it; the engine sends them in order.
    const int depth = growing_.front().depth;
    const bool whole = std::all_of(growing_.begin(), growing_.end(), [depth](const auto& line) {
        return line.depth == depth && !line.pv.empty();
    });
    if (!whole || info.multiPv != lineCount_) return false;
    complete_ = growing_;
    return true;
}

}  // namespace tolvan
