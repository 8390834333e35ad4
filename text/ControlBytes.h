// Text that must stay on one line: a line of the protocol, a record's tag.
#pragma once

#include <string>
#include <string_view>

namespace tolvan {

// The text with every control byte (below 0x20, and DEL) made a space.
std::string WithoutControlBytes(std::string_view text);

}  // namespace tolvan
