// The engine program the settings name (Engine=), looked up before it is
// run: the file to run, or what is wrong with the name, told apart so that
// the player hears which (no such file, a folder, a file that cannot run).
#pragma once

#include <QString>
#include <optional>

#include "engine/EngineFailure.h"

namespace tolvan {

// Debian's engine, run when the settings name none.
inline constexpr char kDefaultEngineProgram[] = "fairy-stockfish";

struct EngineProgramLookup {
    QString named;                       // as named; Debian's engine when the name is empty
    QString path;                        // the program to run, absolute; empty when there is none
    std::optional<EngineFailure> fault;  // NotFound, IsFolder or NotExecutable
    QString detail;                      // for NotExecutable: why
};

// A name with a slash is a path; one without is looked up on the PATH and in
// /usr/games, where Debian puts its games.
EngineProgramLookup LookUpEngineProgram(const QString& program);

// The sentence for the player when `program` cannot be run; empty when it can.
QString EngineProgramProblem(const QString& program);

}  // namespace tolvan
