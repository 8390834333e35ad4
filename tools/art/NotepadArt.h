#pragma once

#include <QImage>

// A ruled note pad with a pencil, 16 x 15, transparent around; it opens the chat log.
QImage PaintNotepad(int scale = 1);
