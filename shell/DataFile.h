// Where the program's own files are: the help page and the sound module lie beside the program
// in the build folder; once installed, the help page is under share/tolvan and the module under
// lib/tolvan.
#pragma once

#include <QString>

namespace tolvan {

// The first of programDir/name and programDir/<share>/tolvan/name that exists; when neither
// does, the installed place, so that a message can name where it was looked for.
QString DataFilePath(const QString& name, const QString& programDir);

// The same for the running program.
QString DataFilePath(const QString& name);

// The same for a module loaded at run time: programDir/name, else programDir/<lib>/tolvan/name.
QString ModuleFilePath(const QString& name, const QString& programDir);

}  // namespace tolvan
