// The mapper's half on the worker thread: it finds the router, asks for the
// port, renews the lease and removes the mapping again. Every call to the
// router blocks, which is why this object never lives on the window's thread.
#pragma once

#include <QObject>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "net/router/MappingOutcome.h"
#include "net/router/MappingTimes.h"

namespace tolvan::router {

class NatPmpGateway;
class UpnpGateway;

class MappingWorker : public QObject {
    Q_OBJECT
  public:
    // `wanted` holds the number of the request the owner still wants; a
    // request overtaken by a stop or a newer start gives up between steps.
    MappingWorker(MappingTimes times, std::shared_ptr<const std::atomic<int>> wanted);
    ~MappingWorker() override;

    // Both run on the worker thread (queued from the owner).
    void Open(std::uint16_t port, int request);
    void Close();

  signals:
    void Reported(const tolvan::router::MappingOutcome& outcome, int request);

  private:
    bool Overtaken() const { return wanted_->load() != request_; }
    void Report(MappingOutcome outcome);
    MappingOutcome Blank() const;
    void ReportNone(bool upnpCutShort);
    void Abandon();
    void OpenByUpnp();
    void OpenByNatPmp(bool upnpCutShort);
    void MapByUpnp(MappingOutcome outcome);
    void MapByNatPmp(MappingOutcome outcome);
    void OpenPinhole();
    void Renew();
    bool RenewedByUpnp();
    bool RenewedByNatPmp();
    void Forget();

    MappingTimes times_;
    std::shared_ptr<const std::atomic<int>> wanted_;
    int request_ = 0;
    std::uint16_t port_ = 0;
    std::unique_ptr<UpnpGateway> upnp_;
    // The same router found over IPv6, for the pinhole.
    std::unique_ptr<UpnpGateway> firewall_;
    std::unique_ptr<NatPmpGateway> natPmp_;
    bool mapped_ = false;
    bool permanent_ = false;
    std::string pinholeId_;
    QTimer renewal_;
};

}  // namespace tolvan::router
