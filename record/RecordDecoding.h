// The bytes of a record file turned into UTF-8 text: UTF-8 (with or without a
// byte-order mark), Big5 or GBK, told apart by the bytes themselves.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "record/RecordError.h"

namespace tolvan {

// The 1-based line the byte at `at` is on.
int LineOfByte(std::string_view bytes, std::size_t at);

// Refuses bytes that hold NUL or other control characters (binary files) and
// bytes that are none of the three encodings. When Big5 and GBK both read the
// bytes, the one giving more of the characters records are written in wins;
// a tie goes to Big5, the program's own encoding.
// The text, as UTF-8.
std::optional<std::string> DecodeRecordBytes(std::string_view bytes, RecordError* error);

}  // namespace tolvan
