// The repetition rule's verdict on a record, and as a record's result.
#pragma once

#include "record/GameRecord.h"
#include "rules/RepetitionVerdict.h"

namespace tolvan {

// The verdict on the record's moves from its start position.
RepetitionVerdict JudgeRecord(const GameRecord& record);

// A verdict as a record's result (red is White); Unknown while none has fallen.
GameResult ResultOf(RepetitionOutcome outcome);

}  // namespace tolvan
