#include "net/router/UpnpGateway.h"

#include <miniupnpc/miniupnpc.h>
#include <miniupnpc/upnpcommands.h>

#include <array>
#include <cstring>

namespace tolvan::router {

namespace {

constexpr const char* kTcp = "TCP";
constexpr const char* kDescription = "Tolvan";
constexpr unsigned char kMulticastTtl = 2;
// miniupnpc waits the whole discovery time once per device type searched, so
// only one is: gateways of version 2 answer a search for version 1 as well.
constexpr const char* kGatewayTypes[] = {"urn:schemas-upnp-org:device:InternetGatewayDevice:1",
                                         nullptr};
// What UPNP_GetValidIGD answers for a gateway it can use (connected or not:
// a router behind another one may call itself unconnected).
constexpr int kConnectedIgd = 1;
constexpr int kUnconnectedIgd = 2;
// miniupnpc's pinhole id buffer and the longest address text it returns.
constexpr std::size_t kPinholeIdSize = 8;
constexpr std::size_t kAddressSize = 40;

struct DeviceList {
    UPNPDev* devices = nullptr;
    ~DeviceList() { freeUPNPDevlist(devices); }
};

std::string Decimal(long long value) {
    return std::to_string(value);
}

}  // namespace

UpnpGateway::UpnpGateway()
    : urls_(std::make_unique<UPNPUrls>()), data_(std::make_unique<IGDdatas>()) {
    std::memset(urls_.get(), 0, sizeof(UPNPUrls));
    std::memset(data_.get(), 0, sizeof(IGDdatas));
}

UpnpGateway::~UpnpGateway() {
    FreeUPNPUrls(urls_.get());
}

std::unique_ptr<UpnpGateway> UpnpGateway::Discover(std::chrono::milliseconds wait, Family family) {
    int error = 0;
    DeviceList list;
    list.devices = upnpDiscoverDevices(kGatewayTypes, static_cast<int>(wait.count()), nullptr,
                                       nullptr, UPNP_LOCAL_PORT_ANY, family == Family::Ipv6 ? 1 : 0,
                                       kMulticastTtl, &error, 0);
    if (list.devices == nullptr) return nullptr;
    std::unique_ptr<UpnpGateway> gateway(new UpnpGateway());
    std::array<char, kAddressSize> local{};
    const int found = UPNP_GetValidIGD(list.devices, gateway->urls_.get(), gateway->data_.get(),
                                       local.data(), static_cast<int>(local.size()));
    if (found != kConnectedIgd && found != kUnconnectedIgd) return nullptr;
    local.back() = '\0';
    gateway->localAddress_ = local.data();
    return gateway;
}

std::string UpnpGateway::ExternalAddress() const {
    std::array<char, kAddressSize> address{};
    if (UPNP_GetExternalIPAddress(urls_->controlURL, data_->first.servicetype, address.data()) !=
        UPNPCOMMAND_SUCCESS) {
        return {};
    }
    address.back() = '\0';
    return address.data();
}

int UpnpGateway::AddMapping(std::uint16_t port, std::chrono::seconds lease) const {
    const std::string portText = Decimal(port);
    return UPNP_AddPortMapping(urls_->controlURL, data_->first.servicetype, portText.c_str(),
                               portText.c_str(), localAddress_.c_str(), kDescription, kTcp, nullptr,
                               Decimal(lease.count()).c_str());
}

int UpnpGateway::DeleteMapping(std::uint16_t port) const {
    return UPNP_DeletePortMapping(urls_->controlURL, data_->first.servicetype,
                                  Decimal(port).c_str(), kTcp, nullptr);
}

bool UpnpGateway::HasIpv6Firewall() const {
    return urls_->controlURL_6FC != nullptr && urls_->controlURL_6FC[0] != '\0' &&
           data_->IPv6FC.servicetype[0] != '\0';
}

int UpnpGateway::AddPinhole(const std::string& address, std::uint16_t port,
                            std::chrono::seconds lease, std::string* id) const {
    // The library writes at most this many bytes of the id.
    std::array<char, kPinholeIdSize> unique{};
    const int result =
        UPNP_AddPinhole(urls_->controlURL_6FC, data_->IPv6FC.servicetype, "", "0", address.c_str(),
                        Decimal(port).c_str(), "6", Decimal(lease.count()).c_str(), unique.data());
    unique.back() = '\0';
    if (result == UPNPCOMMAND_SUCCESS) *id = unique.data();
    return result;
}

int UpnpGateway::UpdatePinhole(const std::string& id, std::chrono::seconds lease) const {
    return UPNP_UpdatePinhole(urls_->controlURL_6FC, data_->IPv6FC.servicetype, id.c_str(),
                              Decimal(lease.count()).c_str());
}

int UpnpGateway::DeletePinhole(const std::string& id) const {
    return UPNP_DeletePinhole(urls_->controlURL_6FC, data_->IPv6FC.servicetype, id.c_str());
}

}  // namespace tolvan::router
