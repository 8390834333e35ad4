// The clipboard's text for a reader with a size limit: its size is judged
// before any copy or conversion of it is made, so that a huge clipboard
// costs neither the time nor the memory of turning it into text.
#pragma once

#include <QByteArray>
#include <optional>

namespace tolvan {

// The clipboard's text in UTF-8 (empty when it holds none); nullopt when it
// is longer than `limit` bytes.
std::optional<QByteArray> ClipboardTextUpTo(qsizetype limit);

}  // namespace tolvan
