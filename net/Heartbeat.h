// The two clocks of the heartbeat between peers of ours: when a line is due
// because nothing has been written for a while, and when the peer has been
// silent too long.
#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>

namespace tolvan {

class Heartbeat : public QObject {
    Q_OBJECT
  public:
    Heartbeat(std::chrono::milliseconds beatEvery, std::chrono::milliseconds silenceLimit,
              QObject* parent = nullptr);

    // The peer beats too: from now on both clocks run.
    void Start();
    void Stop();
    bool Running() const { return running_; }
    // A line went out; the next beat is due a full period later.
    void Wrote();
    // Something came from the peer.
    void Heard();

  signals:
    void beatDue();
    void peerSilent();

  private:
    QTimer beat_;
    QTimer silence_;
    bool running_ = false;
};

}  // namespace tolvan
