// The record of the game being played, kept in step with every move: the
// moves in red's frame with their standard notation, the positions passed
// through, repetitions, and the result.
#pragma once

#include <string>
#include <vector>

#include "record/GameRecord.h"
#include "rules/Board.h"
#include "rules/GamePosition.h"
#include "rules/Move.h"
#include "rules/Repetition.h"

namespace tolvan {

class MatchRecord {
  public:
    MatchRecord() { StartOpening(0); }
    // A game from the opening, less red's handicap.
    void StartOpening(int handicap);
    // A game from a known position.
    void StartFrom(const GamePosition& start) { Reset(start); }
    // A move as a player of colour `seat` saw it; returns how often the
    // position after it has now been seen (kNoticedRepetition: the third time).
    // A move that does not fit the record (no piece of the side to move on its
    // square) is not kept and counts 0.
    int Add(Move seatView, char seat);
    // The standard notation Add would keep for the move; empty when it would
    // keep nothing (not the piece of the side to move).
    std::string Notation(Move seatView, char seat) const;
    void SetResult(GameResult result) { record_.result = result; }

    const GameRecord& Record() const { return record_; }
    // [0] the start, [i] after the i-th move.
    const std::vector<GamePosition>& Positions() const { return positions_; }
    bool Empty() const { return record_.moves.empty(); }

  private:
    void Reset(const GamePosition& start);

    GameRecord record_;
    std::vector<GamePosition> positions_;
    RepetitionCounter repetitions_;
};

}  // namespace tolvan
