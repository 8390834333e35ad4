// Opens the waiting port on the home router (UPnP IGD or NAT-PMP, whichever
// answers), keeps it open and closes it again. Lives on the window's thread;
// everything that talks to the router runs on a worker thread of its own, so
// no call here waits for the network.
#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

#include "net/Protocol.h"
#include "net/router/MappingOutcome.h"
#include "net/router/MappingTimes.h"

class QThread;

namespace tolvan::router {

class MappingWorker;

class PortMapper : public QObject {
    Q_OBJECT
  public:
    explicit PortMapper(MappingTimes times = {}, QObject* parent = nullptr);
    // Removes the mapping, waiting for that no longer than the quit wait; a
    // router that is slower to answer keeps the lease until it runs out.
    ~PortMapper() override;

    // Asks the router to forward TCP `port` outside to `port` on this
    // machine, and to keep doing so. Returns at once; outcomes follow.
    void Start(std::uint16_t port = kPort);
    // Removes the mapping (and pinhole); a search still going on gives up.
    void Stop();
    bool IsStarted() const { return started_; }

    // The router's outside address while the port is open there; empty otherwise.
    QString ExternalAddress() const { return externalAddress_; }
    const std::optional<MappingOutcome>& LastOutcome() const { return last_; }

  signals:
    // Each new outcome, once (a renewal that changes nothing is not repeated).
    void OutcomeReported(const tolvan::router::MappingOutcome& outcome);

  private:
    void Take(const MappingOutcome& outcome, int request);

    MappingTimes times_;
    std::shared_ptr<std::atomic<int>> wanted_;
    int lastRequest_ = 0;
    bool started_ = false;
    QThread* thread_ = nullptr;
    MappingWorker* worker_ = nullptr;
    QString externalAddress_;
    std::optional<MappingOutcome> last_;
};

}  // namespace tolvan::router
