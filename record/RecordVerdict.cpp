/*
 * Strips each recorded move down to its bare move so the repetition judge can replay the record
 * from its start, and turns the judge's outcome into a record result.
 */
#include "record/RecordVerdict.h"

#include <vector>

#include "rules/RepetitionJudge.h"

namespace tolvan {

RepetitionVerdict JudgeRecord(const GameRecord& record) {
    std::vector<Move> moves;
    moves.reserve(record.moves.size());
    for (const RecordedMove& m : record.moves) moves.push_back(m.move);
    return JudgeRepetition(record.start, moves);
}

GameResult ResultOf(RepetitionOutcome outcome) {
    switch (outcome) {
        case RepetitionOutcome::RedLoses:
            return GameResult::BlackWins;
        case RepetitionOutcome::GreenLoses:
            return GameResult::RedWins;
        case RepetitionOutcome::Draw:
            return GameResult::Draw;
        // None, and any value the switch does not name, ends at Unknown.
        case RepetitionOutcome::None:
            break;
    }
    return GameResult::Unknown;
}

}  // namespace tolvan
