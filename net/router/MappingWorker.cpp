#include "net/router/MappingWorker.h"

#include <algorithm>

#include "net/router/AddressClass.h"
#include "net/router/GlobalIpv6.h"
#include "net/router/NatPmpGateway.h"
#include "net/router/UpnpGateway.h"

namespace tolvan::router {

namespace {

using Kind = MappingOutcome::Kind;
using std::chrono::seconds;

NatPmpGateway::Deadline After(std::chrono::milliseconds wait) {
    return std::chrono::steady_clock::now() + wait;
}

// A garbled answer is not shown at all, and 0.0.0.0 names no address.
std::string CheckedAddress(const std::string& address) {
    const Ipv4Class kind = ClassifyIpv4(address);
    return kind == Ipv4Class::Invalid || kind == Ipv4Class::Unspecified ? std::string() : address;
}

std::chrono::milliseconds HalfOf(seconds lease) {
    return std::chrono::milliseconds(lease) / 2;
}

}  // namespace

MappingWorker::MappingWorker(MappingTimes times, std::shared_ptr<const std::atomic<int>> wanted)
    : times_(times), wanted_(std::move(wanted)), renewal_(this) {
    connect(&renewal_, &QTimer::timeout, this, &MappingWorker::Renew);
}

MappingWorker::~MappingWorker() = default;

void MappingWorker::Open(std::uint16_t port, int request) {
    Forget();
    request_ = request;
    port_ = port;
    if (Overtaken()) return;
    // NAT-PMP's question goes out first, so its answer is waiting by the time
    // the UPnP search is over.
    std::unique_ptr<NatPmpGateway> natPmp = NatPmpGateway::AskAddress();
    UpnpGateway::Search search = UpnpGateway::Discover(times_.discovery);
    if (Overtaken()) return Forget();
    upnp_ = std::move(search.gateway);
    if (upnp_) return OpenByUpnp();
    natPmp_ = std::move(natPmp);
    if (natPmp_) return OpenByNatPmp(search.cutShort);
    ReportNone(search.cutShort);
}

void MappingWorker::Close() {
    renewal_.stop();
    const bool held = mapped_ || !pinholeId_.empty();
    if (upnp_ && mapped_) upnp_->DeleteMapping(port_);
    if (firewall_ && !pinholeId_.empty()) firewall_->DeletePinhole(pinholeId_);
    if (natPmp_ && mapped_) natPmp_->Map(port_, seconds(0), After(times_.natPmpWait));
    if (held) {
        MappingOutcome outcome = Blank();
        outcome.kind = Kind::Removed;
        outcome.via = upnp_ ? RouterProtocol::Upnp : RouterProtocol::NatPmp;
        Report(outcome);
    }
    Forget();
}

void MappingWorker::Report(MappingOutcome outcome) {
    emit Reported(outcome, request_);
}

MappingOutcome MappingWorker::Blank() const {
    MappingOutcome outcome;
    outcome.port = port_;
    outcome.ipv6Address = GlobalIpv6Address().toStdString();
    return outcome;
}

// Nothing to map with: no router answered, or the only UPnP answers had to
// be broken off (and no NAT-PMP router stood in).
void MappingWorker::ReportNone(bool upnpCutShort) {
    MappingOutcome outcome = Blank();
    outcome.kind = upnpCutShort ? Kind::Abandoned : Kind::NoRouter;
    if (upnpCutShort) outcome.via = RouterProtocol::Upnp;
    Report(outcome);
}

// A router whose answers had to be broken off is left alone until the
// mapper is started again.
void MappingWorker::Abandon() {
    Forget();
    ReportNone(true);
}

void MappingWorker::OpenByUpnp() {
    MappingOutcome outcome = Blank();
    outcome.via = RouterProtocol::Upnp;
    std::string external;
    if (upnp_->ExternalAddress(&external) == kUpnpCutShort) return Abandon();
    outcome.externalAddress = CheckedAddress(external);
    if (ClassifyIpv4(external) == Ipv4Class::Public) {
        MapByUpnp(outcome);
        if (!upnp_) return;
    } else {
        outcome.kind = Kind::BehindOtherNat;
        Report(outcome);
    }
    if (!Overtaken() && !outcome.ipv6Address.empty()) OpenPinhole();
    // A permanent mapping needs no renewal; a pinhole beside it still does.
    if ((mapped_ && !permanent_) || !pinholeId_.empty()) renewal_.start(HalfOf(times_.lease));
}

void MappingWorker::MapByUpnp(MappingOutcome outcome) {
    int code = upnp_->AddMapping(port_, times_.lease);
    if (code == kUpnpOnlyPermanentLeases) {
        code = upnp_->AddMapping(port_, seconds(0));
        permanent_ = code == 0;
    }
    if (code == kUpnpCutShort) return Abandon();
    mapped_ = code == 0;
    outcome.permanent = permanent_;
    outcome.errorCode = code;
    outcome.kind = mapped_                               ? Kind::Mapped
                   : code == kUpnpConflictInMappingEntry ? Kind::Conflict
                                                         : Kind::Refused;
    Report(outcome);
}

// Comes after the IPv4 outcome has been told, so the second search does not
// hold that up.
void MappingWorker::OpenPinhole() {
    MappingOutcome outcome = Blank();
    if (outcome.ipv6Address.empty()) return;
    firewall_ = UpnpGateway::Discover(times_.discovery, UpnpGateway::Family::Ipv6).gateway;
    if (Overtaken() || !firewall_ || !firewall_->HasIpv6Firewall()) return firewall_.reset();
    std::string id;
    if (firewall_->AddPinhole(outcome.ipv6Address, port_, times_.lease, &id) != 0 || id.empty()) {
        return firewall_.reset();
    }
    pinholeId_ = id;
    outcome.via = RouterProtocol::Upnp;
    outcome.kind = Kind::PinholeOpened;
    Report(outcome);
}

void MappingWorker::OpenByNatPmp(bool upnpCutShort) {
    const std::optional<NatPmpGateway::Answer> answer =
        natPmp_->AwaitAddress(After(times_.natPmpWait));
    if (!answer) {
        natPmp_.reset();
        return ReportNone(upnpCutShort);
    }
    MappingOutcome outcome = Blank();
    outcome.via = RouterProtocol::NatPmp;
    outcome.externalAddress = CheckedAddress(answer->externalAddress);
    // A router that answers but has no outside address of its own says
    // "network failure".
    if (answer->error == 0 && ClassifyIpv4(answer->externalAddress) == Ipv4Class::Public) {
        MapByNatPmp(outcome);
    } else {
        outcome.kind = Kind::BehindOtherNat;
        Report(outcome);
    }
}

void MappingWorker::MapByNatPmp(MappingOutcome outcome) {
    const std::optional<NatPmpGateway::Answer> answer =
        natPmp_->Map(port_, times_.lease, After(times_.natPmpWait));
    if (!answer || answer->error != 0) {
        outcome.kind = Kind::Refused;
        outcome.errorCode = answer ? answer->error : 0;
        return Report(outcome);
    }
    if (answer->publicPort != port_) {
        // NAT-PMP hands out another outside port when ours is taken; a caller
        // dials only ours, so that one is given back.
        natPmp_->Map(port_, seconds(0), After(times_.natPmpWait));
        outcome.kind = Kind::Conflict;
        return Report(outcome);
    }
    mapped_ = true;
    outcome.kind = Kind::Mapped;
    Report(outcome);
    const seconds granted = answer->lifetime.count() > 0 ? answer->lifetime : times_.lease;
    renewal_.start(HalfOf(std::min(granted, times_.lease)));
}

void MappingWorker::Renew() {
    if (Overtaken()) return renewal_.stop();
    const bool renewed = upnp_ ? RenewedByUpnp() : RenewedByNatPmp();
    if (renewed) return;
    // The router forgot us (restarted, or replaced): start over.
    Open(port_, request_);
}

bool MappingWorker::RenewedByUpnp() {
    bool renewed = true;
    if (mapped_ && !permanent_) renewed = upnp_->AddMapping(port_, times_.lease) == 0;
    if (!pinholeId_.empty()) {
        renewed = firewall_->UpdatePinhole(pinholeId_, times_.lease) == 0 && renewed;
    }
    return renewed;
}

bool MappingWorker::RenewedByNatPmp() {
    if (!natPmp_ || !mapped_) return false;
    const std::optional<NatPmpGateway::Answer> answer =
        natPmp_->Map(port_, times_.lease, After(times_.natPmpWait));
    return answer && answer->error == 0 && answer->publicPort == port_;
}

void MappingWorker::Forget() {
    renewal_.stop();
    upnp_.reset();
    firewall_.reset();
    natPmp_.reset();
    mapped_ = false;
    permanent_ = false;
    pinholeId_.clear();
}

}  // namespace tolvan::router
