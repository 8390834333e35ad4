// The held game kept on disk beside the game records, so that a copy closed
// or killed in the middle of a game can go on with it when it runs again. The
// text and its checks are match/HeldGameFile's; this is only the file.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "match/HeldGameFile.h"
#include "table/CopyLock.h"

namespace tolvan {

// $XDG_DATA_HOME/Tolvan/held-game (its folder made when missing).
QString HeldGamePath();

class HeldGameStore {
  public:
    // An empty path keeps nothing: every call does nothing. A path another
    // running copy keeps (two copies sharing one data folder) is neither read
    // nor written, or this copy would take up the other's side of the game.
    // Where no lock can be made (a read-only or full folder) the file is
    // still read, but nothing is written or removed.
    explicit HeldGameStore(QString path);
    ~HeldGameStore();

    // Why a game cannot be kept on disk in this run, in words for the
    // player; empty when it can, or when there is no place to keep it.
    QString WhyNotKept() const;
    // Writes the game whole or not at all; false and why.
    bool Keep(const HeldGame& game, std::int64_t savedUnixMs, QString* why);
    // Gone, if it was this copy's to remove.
    void Remove();
    // The game on file; nullopt when there is none, and then, where there
    // was something else, `said` is a line for the event log: a file that is
    // not a held game is removed; one that cannot be read (a folder, a FIFO,
    // a file of another user) is left where it is.
    std::optional<StoredHeldGame> Load(QString* said);

  private:
    bool Owned() const { return lock_ && lock_->state() == CopyLock::State::Held; }

    QString path_;
    std::unique_ptr<CopyLock> lock_;  // held while this copy runs
    bool kept_ = false;               // a file of ours may be there
};

}  // namespace tolvan
