// The best lines of an analysis (the engine's MultiPV), gathered from its info
// lines into whole sets, one per depth, best first, for a panel to show.
#pragma once

#include <vector>

#include "engine/EngineScore.h"
#include "engine/UciReply.h"
#include "rules/GamePosition.h"

namespace tolvan {

struct AnalysisLine {
    int depth = 0;
    EngineScore score;     // for the side to move
    std::vector<Move> pv;  // red frame, from the analysed position
};

class AnalysisLines {
  public:
    static constexpr int kWantedLines = 3;

    // Starts over for a position: as many lines as wanted, or as it has
    // legal moves when fewer (the engine gives no more).
    void Begin(const GamePosition& position, int wanted = kWantedLines);

    // Takes one info line of the analysis; true when it completes the set of
    // its depth, which Lines() then holds. Lines without a score or a pv, and
    // lines beyond the count, are passed over.
    bool Take(const EngineInfo& info);

    // The last complete set, best first (the engine's multipv order); empty
    // until one is complete.
    const std::vector<AnalysisLine>& Lines() const { return complete_; }
    int Depth() const { return complete_.empty() ? 0 : complete_.front().depth; }
    // How many lines a complete set has for this position (0: no move at all).
    int LineCount() const { return lineCount_; }

  private:
    int lineCount_ = 0;
    std::vector<AnalysisLine> growing_;  // index multipv - 1
    std::vector<AnalysisLine> complete_;
};

// The count of moves the side to move may play, as our rules judge them.
int LegalMoveCount(const GamePosition& position);

}  // namespace tolvan
