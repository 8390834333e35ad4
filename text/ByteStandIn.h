// Bytes a peer sent that are not valid Big5 stay inside the program as
// stand-in characters, one per byte: U+10FE00 plus the byte, from a private
// plane that no Big5 text decodes to. So a saved log can write back the very
// bytes that came, while everything shown to the player shows U+FFFD instead.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tolvan {

inline constexpr char32_t kFirstStandIn = 0x10FE00;
// Every stand-in is four bytes of UTF-8.
inline constexpr std::size_t kStandInLength = 4;

void AppendStandIn(std::string& utf8, unsigned char byte);

// The byte that the stand-in at the front of `utf8` stands for; nullopt when
// the text does not start with one.
std::optional<unsigned char> StandInAt(std::string_view utf8);

// The text as the player sees it: each stand-in becomes U+FFFD.
std::string ShownText(std::string_view utf8);

}  // namespace tolvan
