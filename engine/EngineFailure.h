// Why an engine is of no more use, as the game reports it.
#pragma once

#include <QString>

namespace tolvan {

enum class EngineFailure {
    NotFound,       // no such program, or none on the PATH
    IsFolder,       // the path names a folder
    NotExecutable,  // the path names a file that may not be run, or no plain file
    FailedToStart,  // there, but the system would not run it
    Crashed,        // ended without being asked to
    Hung,           // no answer within its time and the grace after it
    Garbage,        // wrote what no UCI engine writes
    IllegalMove,    // answered with a move our rules refuse (the caller judges)
};

// The command that installs Debian's engine, named in every text of a missing engine.
inline constexpr char kInstallEngineCommand[] = "sudo apt install fairy-stockfish";

// A sentence for the player (Traditional Chinese) saying what happened;
// `program` is the engine as named or found, `detail` what the system said.
QString EngineFailureText(EngineFailure failure, const QString& program,
                          const QString& detail = {});

}  // namespace tolvan
