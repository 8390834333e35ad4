// The held game kept on disk beside the game records, so that a copy closed
// or killed in the middle of a game can go on with it when it runs again. The
// text and its checks are match/HeldGameFile's; this is only the file.
#pragma once

#include <QLockFile>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "match/HeldGameFile.h"

namespace tolvan {

// $XDG_DATA_HOME/Tolvan/held-game (its folder made when missing).
QString HeldGamePath();

class HeldGameStore {
  public:
    // An empty path keeps nothing: every call does nothing. So does a path
    // another running copy keeps (two copies sharing one data folder), which
    // would otherwise take up the other's side of the game.
    explicit HeldGameStore(QString path);
    ~HeldGameStore();

    // Writes the game whole or not at all; false and why.
    bool Keep(const HeldGame& game, std::int64_t savedUnixMs, QString* why);
    // Gone, if it was there.
    void Remove();
    // The game on file; nullopt when there is none. A file that cannot be
    // read as a held game is removed, and `why` says what was wrong with it.
    std::optional<StoredHeldGame> Load(QString* why);

  private:
    QString path_;
    std::unique_ptr<QLockFile> lock_;  // held while this copy runs
    bool kept_ = false;                // a file of ours may be there
};

}  // namespace tolvan
