// Walking UTF-8 text one character at a time.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tolvan {

inline constexpr char32_t kNotUtf8 = 0xFFFFFFFF;
// U+FFFD, shown in place of what is not text.
inline constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";

// The character at the front of `text`, which is then stepped over; kNotUtf8
// (stepping one byte) for a malformed sequence. `text` must not be empty.
char32_t TakeCodePoint(std::string_view& text);

// The first byte that does not belong to well-formed UTF-8, or npos.
std::size_t FirstNonUtf8(std::string_view text);

// Columns on a fixed-width screen: one for ASCII, two for every other character
// (as for the Chinese characters of a record, and their Big5 bytes).
std::size_t DisplayWidth(std::string_view utf8);

}  // namespace tolvan
