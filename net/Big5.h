// Text crosses the wire and saved files as Big5 (code page 950); inside the
// program it is Unicode (UTF-8). These two are the only conversions.
#pragma once

#include <string>
#include <string_view>

namespace tolvan {

// A character Big5 cannot carry becomes "?".
std::string Utf8ToBig5(std::string_view utf8);

// Bytes that are not valid Big5 become U+FFFD.
std::string Big5ToUtf8(std::string_view big5);

}  // namespace tolvan
