// Turns the signals that ask a program to end (SIGTERM at logout or from
// kill, SIGINT from a terminal's Ctrl+C, SIGHUP when the terminal goes) into
// a normal quit: the handler only writes the signal's number into a socket
// pair, and the event loop reads it and emits Requested, so everything a
// quit does (the router's mapping removed, a peer told, children ended) is
// done as on Ctrl+Q.
#pragma once

#include <QObject>

class QSocketNotifier;

namespace tolvan {

class QuitSignals : public QObject {
    Q_OBJECT
  public:
    // Catches the three signals from now on; one object per process.
    explicit QuitSignals(QObject* parent = nullptr);
    // Gives the signals their default action back.
    ~QuitSignals() override;
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

  signals:
    // A quit was asked for, once per signal received.
    void Requested(int signal);

  private:
    void Read();

    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace tolvan
