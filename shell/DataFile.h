// Where the program's own files (the help page) are: beside the program in the build folder,
// under share/tolvan once installed.
#pragma once

#include <QString>

namespace tolvan {

// The first of programDir/name and programDir/<share>/tolvan/name that exists; when neither
// does, the installed place, so that a message can name where it was looked for.
QString DataFilePath(const QString& name, const QString& programDir);

// The same for the running program.
QString DataFilePath(const QString& name);

}  // namespace tolvan
