// A marked text of the plain-C++ parts in the player's language: where the
// window shows it, not where it was written.
#pragma once

#include <QString>

#include "text/UiText.h"

namespace tolvan {

// The installed translation of the text's source in its context, or the
// source when there is none, with each placeholder filled by its argument,
// itself translated; words shown as they stand come through unchanged.
QString Translated(const UiText& text);

}  // namespace tolvan
