// Outside text shown on one line among the program's own words (an engine's
// name, say): nothing in it may break the line, or turn, hide or join the
// words around it.
#pragma once

#include <string>
#include <string_view>

namespace tolvan {

// `utf8` with malformed UTF-8 and stand-ins (ByteStandIn.h) shown as U+FFFD,
// every control character (C0, DEL, C1, the line and paragraph separators)
// made a space, and the characters that show nothing themselves but change
// how the text around them is ordered or joined taken out: the bidi marks,
// embeddings, overrides and isolates, the zero-width space and joiners, the
// word joiner, the byte order mark, the soft hyphen and the tags.
std::string ShownLine(std::string_view utf8);

}  // namespace tolvan
