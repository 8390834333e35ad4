// A move of a record written in one of the record formats.
#pragma once

#include <string>

#include "record/RecordFormat.h"
#include "rules/GamePosition.h"
#include "rules/Move.h"

namespace tolvan {

// The red-frame move of the side to move in `before`, as the format writes it.
std::string MoveText(const GamePosition& before, Move move, RecordFormat format);

}  // namespace tolvan
