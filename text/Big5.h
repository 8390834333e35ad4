// Text crosses the wire and saved files as Big5 (code page 950); inside the
// program it is Unicode (UTF-8). Chat between copies of ours may travel as
// UTF-8, which is checked on arrival.
#pragma once

#include <string>
#include <string_view>

namespace tolvan {

// A character Big5 cannot carry becomes "?".
std::string Utf8ToBig5(std::string_view utf8);

// Bytes that are not valid Big5 become U+FFFD.
std::string Big5ToUtf8(std::string_view big5);

// Text from a peer: each byte that is not valid Big5 becomes its stand-in
// (ByteStandIn.h), so that it can be shown as U+FFFD and saved as it came.
std::string Big5ToUtf8KeepingBytes(std::string_view big5);

// Text for a saved log: as Utf8ToBig5, but each stand-in is its byte again.
std::string Utf8ToBig5KeepingBytes(std::string_view utf8);

// UTF-8 text from a peer: malformed sequences, and stand-ins, become U+FFFD.
std::string CheckedUtf8(std::string_view bytes);

}  // namespace tolvan
