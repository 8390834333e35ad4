// Moves in Chinese notation as records found in the wild write them: the
// standard forms, simplified characters (马 车 进 后 帅 将), the variant names
// 俥 傌 包, ASCII, full-width or Chinese numbers for either colour, the place
// words 前 中 後 and 一..五 before the name, the older form with the place after
// the name (車前平三), and a place and a file for soldiers (前七進一).
#pragma once

#include <optional>
#include <string_view>

#include "record/MoveQuery.h"

namespace tolvan {

// Four characters of UTF-8 text, taken apart; nullopt when they are not a move.
std::optional<MoveQuery> ChineseMoveQuery(std::string_view text);

// How many characters long a UTF-8 text is, for cutting runs of moves written
// without spaces into moves of four.
std::size_t CharacterCount(std::string_view text);

}  // namespace tolvan
