// What one protocol line looks like on the wire: Big5 bytes and CR LF.
#pragma once

#include <string>
#include <string_view>

namespace tolvan {

std::string EncodeLine(std::string_view utf8Line);

}  // namespace tolvan
