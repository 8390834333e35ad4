// What one protocol line looks like on the wire: its bytes and CR LF. No
// control byte ever travels inside a line: a CR or LF there would end it
// early and let the rest be read as a line of its own.
#pragma once

#include <string>
#include <string_view>

namespace tolvan {

// A UTF-8 line as Big5 (where "?" stands for what Big5 lacks).
std::string EncodeLine(std::string_view utf8Line);
// A UTF-8 line kept as UTF-8, for a peer that reads it so.
std::string EncodeUtf8Line(std::string_view utf8Line);

}  // namespace tolvan
