// The repetition rule: a side that checks on every one of its moves of a
// cycle, or chases one piece on every one of them, loses; both sides alike,
// or neither, draw. The verdict falls on the third appearance of a position
// (same pieces, same side to move) since the start or the last capture,
// judged over the moves since the first of those appearances; check
// outranks chase. The moves are taken as Fairy-Stockfish takes them for
// xiangqi, so both programs agree on every cycle.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "rules/GamePosition.h"
#include "rules/RepetitionVerdict.h"
#include "rules/SquareSet.h"

namespace tolvan {

// Fed move by move by a live game: each Play costs one position's attack
// analysis and a walk back over the positions since the last capture.
class RepetitionJudge {
  public:
    explicit RepetitionJudge(const GamePosition& start);

    // Plays a red-frame move accepted by IsAcceptableRecordMove and returns the
    // verdict on the position it reaches.
    RepetitionVerdict Play(Move move);

    const GamePosition& Current() const { return current_; }
    int PliesPlayed() const { return dropped_ + static_cast<int>(plies_.size()) - 1; }

  private:
    // What the rule keeps of each position of the game.
    struct Ply {
        std::array<PieceCode, kCells> cells{};
        char toMove = kRedSide;
        std::size_t hash = 0;
        bool inCheck = false;               // the side to move is in check
        SquareSet chased;                   // its pieces the move here chased
        Move move{};                        // the move that led here
        std::array<SquareSet, 2> blockers;  // GeneralBlockers, [0] red, [1] green
        int sinceCapture = 0;               // plies since the last capture or the start
    };

    static Ply Describe(const GamePosition& position);
    bool SamePosition(const Ply& a, const Ply& b) const;
    RepetitionVerdict VerdictNow() const;

    GamePosition current_;
    std::vector<Ply> plies_;  // since the last capture, or the start
    int dropped_ = 0;         // plies before those
};

// The first verdict that falls in a game given as its start and red-frame
// moves (each accepted by IsAcceptableRecordMove); None when none does.
RepetitionVerdict JudgeRepetition(const GamePosition& start, std::span<const Move> moves);

}  // namespace tolvan
