// Turns SIGTERM and SIGINT, and the end of standard input, into one Qt signal,
// so the tool can remove its mapping before it exits.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <memory>

class StopSignal : public QObject {
    Q_OBJECT
  public:
    explicit StopSignal(QObject* parent = nullptr);
    ~StopSignal() override;

  signals:
    void Stopped();

  private:
    void ReadStdin();
    void Fire();

    std::unique_ptr<QSocketNotifier> signalNotifier_;
    std::unique_ptr<QSocketNotifier> stdinNotifier_;
    bool fired_ = false;
};
