// A record written as PGN of the xiangqi kind: the seven-tag roster, Game,
// FEN for a start other than the full opening, Format, the other tags; then
// the moves, numbered per pair, in lines of at most 80 columns, and the result.
// XBoard's form has its own tags: the roster with White for red, Variant, and
// SetUp with its FEN for a start other than the full opening.
#pragma once

#include <cstddef>
#include <string>

#include "record/GameRecord.h"
#include "record/RecordFormat.h"

namespace tolvan {

inline constexpr std::size_t kRecordLineWidth = 80;

// UTF-8 with LF line ends, for the clipboard.
std::string RecordText(const GameRecord& record, RecordFormat format);

// The bytes of a saved record: the same text with CR LF line ends, in UTF-8
// (no byte-order mark), as PGN readers expect today: whatever a record holds,
// names in simplified characters too, comes back when it is read again.
std::string RecordBytes(const GameRecord& record, RecordFormat format);

}  // namespace tolvan
