// A router found by UPnP IGD (miniupnpc). Every call blocks on the network,
// bounded by the library's own timeouts, so it is used on the mapper's
// worker thread only.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

struct UPNPUrls;
struct IGDdatas;

namespace tolvan::router {

// UPnP's own error codes the mapper acts on.
inline constexpr int kUpnpConflictInMappingEntry = 718;
inline constexpr int kUpnpOnlyPermanentLeases = 725;

class UpnpGateway {
  public:
    enum class Family { Ipv4, Ipv6 };
    // Searches the local network for `wait`; nullptr when no gateway answered.
    // A gateway found over IPv6 is also spoken to over IPv6, which is what a
    // router in secure mode wants before it opens a pinhole to the asker.
    static std::unique_ptr<UpnpGateway> Discover(std::chrono::milliseconds wait,
                                                 Family family = Family::Ipv4);
    ~UpnpGateway();
    UpnpGateway(const UpnpGateway&) = delete;
    UpnpGateway& operator=(const UpnpGateway&) = delete;

    // This machine's address on the way to the router.
    const std::string& LocalAddress() const { return localAddress_; }
    // The router's outside address as it reports it (unchecked), empty when
    // it would not say.
    std::string ExternalAddress() const;

    // 0, or the router's error code (negative: the library's own).
    // A lease of 0 seconds asks for a mapping without end.
    int AddMapping(std::uint16_t port, std::chrono::seconds lease) const;
    int DeleteMapping(std::uint16_t port) const;

    bool HasIpv6Firewall() const;
    // Lets TCP from anywhere reach `address`:`port`; `id` names the pinhole.
    int AddPinhole(const std::string& address, std::uint16_t port, std::chrono::seconds lease,
                   std::string* id) const;
    int UpdatePinhole(const std::string& id, std::chrono::seconds lease) const;
    int DeletePinhole(const std::string& id) const;

  private:
    UpnpGateway();

    std::unique_ptr<UPNPUrls> urls_;
    std::unique_ptr<IGDdatas> data_;
    std::string localAddress_;
};

}  // namespace tolvan::router
