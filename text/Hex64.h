// Game ids and position digests on the wire and in the held-game file:
// exactly 16 lower-case hex digits.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tolvan {

std::string Hex64(std::uint64_t value);
// Exactly 16 lower-case hex digits, not all zero (zero stands for no id).
std::optional<std::uint64_t> ParseHex64(std::string_view field);

}  // namespace tolvan
