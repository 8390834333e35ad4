// Reading a record: PGN of the xiangqi kind, its moves in ICCS, WXF or Chinese
// notation, in UTF-8, Big5 or GBK. Every move is judged by the rules engine.
#pragma once

#include <cstddef>
#include <istream>
#include <optional>
#include <string_view>

#include "record/GameRecord.h"
#include "record/RecordError.h"

namespace tolvan {

// More than any record holds (a 300-move game with every move commented is a few
// tens of KB); a larger input is refused without being read further.
inline constexpr std::size_t kMaxRecordBytes = 512 * 1024;

// The first game of the text. Move numbers (1. and 1.炮二平五 alike), comments,
// variations and NAGs are passed over; unknown tags are kept. On failure,
// nullopt and, when `error` is given, the line and the reason.
std::optional<GameRecord> ReadRecord(std::string_view bytes, RecordError* error = nullptr);

// Reads at most kMaxRecordBytes + 1 bytes of the stream, then as above.
std::optional<GameRecord> ReadRecord(std::istream& in, RecordError* error = nullptr);

}  // namespace tolvan
