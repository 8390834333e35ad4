// The program this desktop opens a kind of file with: the default desktop
// entry for a MIME type from the mimeapps.list files, and its Exec line.
#pragma once

#include <QString>

namespace tolvan {

// The Exec line of the default application for the MIME type, with the
// desktop-file escapes undone; empty when none is registered.
QString DefaultApplicationCommand(const QString& mimeType);

}  // namespace tolvan
