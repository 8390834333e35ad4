// One running copy's claim on something in the data folder, as a lock file
// that the system lets go of when the copy ends, however it ends: the claim is
// a lock on the open file (flock), not what the file says. A lock file left by
// a killed copy, or left empty or garbled by a power cut, names no live copy
// and is simply taken; nothing in its place (a FIFO, a folder) is waited on.
#pragma once

#include <QString>

namespace tolvan {

class CopyLock {
  public:
    enum class State {
        Held,           // this copy's
        HeldByAnother,  // another running copy's
        Unavailable,    // no lock can be made here (a read-only or full folder, say)
    };

    explicit CopyLock(QString path);
    ~CopyLock();  // the file goes first, then the claim
    CopyLock(const CopyLock&) = delete;
    CopyLock& operator=(const CopyLock&) = delete;

    State state() const { return state_; }
    // For Unavailable: why, in words for the player.
    const QString& Why() const { return why_; }

  private:
    void Take();

    QString path_;
    int fd_ = -1;
    State state_ = State::Unavailable;
    QString why_;
};

}  // namespace tolvan
