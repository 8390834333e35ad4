// Moves in the notation of WxfNotation taken apart for FindMove. Letters in
// either case; B and N for elephant and horse; = as well as . for across.
#pragma once

#include <optional>
#include <string_view>

#include "record/MoveQuery.h"

namespace tolvan {

// Four ASCII characters, e.g. C2.5, H8+7, R+.3, ++.4, 33.4; nullopt when they
// are not a move of that notation.
std::optional<MoveQuery> WxfMoveQuery(std::string_view text);

}  // namespace tolvan
