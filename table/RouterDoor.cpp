/*
 * Keeps a port mapping on the home router in step with two conditions: the door is enabled and a
 * waiting port is set. The mapper starts only when both hold; Close or switching off stops it but
 * keeps the object, which is made and wired to outcomeReported once, on first start.
 */
#include "table/RouterDoor.h"

#include "net/Protocol.h"
#include "net/router/PortMapper.h"

namespace tolvan {

RouterDoor::RouterDoor(router::MappingTimes times, QObject* parent)
    : QObject(parent), times_(times) {}

RouterDoor::~RouterDoor() = default;

void RouterDoor::SetEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    if (!on && mapper_ && mapper_->IsStarted())
        mapper_->Stop();
    else if (on && port_ != 0)
        StartMapper();
}

void RouterDoor::Open(std::uint16_t port) {
    // Any other port leaves port_ as it was, so no mapping is asked for.
    if (port != kPort) return;
    port_ = port;
    if (enabled_) StartMapper();
}

void RouterDoor::Close() {
    port_ = 0;
    if (mapper_ && mapper_->IsStarted()) mapper_->Stop();
}

QString RouterDoor::ExternalAddress() const {
    return mapper_ ? mapper_->ExternalAddress() : QString();
}

void RouterDoor::StartMapper() {
    if (!mapper_) {
        mapper_ = std::make_unique<router::PortMapper>(times_);
        connect(mapper_.get(), &router::PortMapper::OutcomeReported, this,
                &RouterDoor::outcomeReported);
    }
    if (!mapper_->IsStarted()) mapper_->Start(port_);
}

}  // namespace tolvan
