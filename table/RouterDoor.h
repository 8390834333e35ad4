// The port the home router keeps open while this copy waits for a call from
// another home. The table opens it when waiting starts and closes it when
// waiting ends; the mapper that asks the router is made only when first
// needed, so that starting the program costs nothing and a door switched
// off never sends the router a single packet.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>

#include "net/router/MappingOutcome.h"
#include "net/router/MappingTimes.h"

namespace tolvan {
namespace router {
class PortMapper;
}

class RouterDoor : public QObject {
    Q_OBJECT
  public:
    explicit RouterDoor(router::MappingTimes times = {}, QObject* parent = nullptr);
    // The mapper's own destructor removes the mapping, waiting only so long.
    ~RouterDoor() override;

    // Off closes an open door and keeps the router out of it until switched on again.
    void SetEnabled(bool on);

    // Waiting started on `port`. Only the game's own port is asked for: plain
    // peers dial nothing else, and a copy listening elsewhere (a test) keeps
    // away from the router.
    void Open(std::uint16_t port);
    // Waiting ended: the mapping is removed.
    void Close();

    // The router's outside address while the port is open there; empty otherwise.
    QString ExternalAddress() const;

  signals:
    void outcomeReported(const tolvan::router::MappingOutcome& outcome);

  private:
    void StartMapper();

    router::MappingTimes times_;
    bool enabled_ = true;
    std::uint16_t port_ = 0;  // the waiting port; 0 while not waiting
    std::unique_ptr<router::PortMapper> mapper_;
};

}  // namespace tolvan
