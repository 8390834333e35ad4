// A router found by UPnP IGD. The search, the description and every call go
// over the program's own exchanges (SsdpSearch, HttpExchange), each with a cap
// on what it keeps and a deadline; of miniupnpc only the parsers of the
// description and of SOAP replies are used. Every call blocks up to its
// deadline, so this is used on the mapper's worker thread only.
#pragma once

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

struct UPNPUrls;
struct IGDdatas;

namespace tolvan::router {

class SoapReply;
struct SoapArgument;

// UPnP's own error codes the mapper acts on.
inline constexpr int kUpnpConflictInMappingEntry = 718;
inline constexpr int kUpnpOnlyPermanentLeases = 725;
// No usable answer came (miniupnpc's UPNPCOMMAND_HTTP_ERROR).
inline constexpr int kUpnpNoAnswer = -3;
// The answer went past its cap or its time and was broken off.
inline constexpr int kUpnpCutShort = -1000;

class UpnpGateway {
  public:
    enum class Family { Ipv4, Ipv6 };
    struct Search {
        std::unique_ptr<UpnpGateway> gateway;  // nullptr when no gateway can be used
        bool cutShort = false;                 // some device's answer was broken off
    };

    // Searches the local network for `wait`, then reads the descriptions of
    // the devices that answered: a gateway that says it is connected, with
    // a public outside address, is preferred to one that does not. A gateway
    // found over IPv6 is also spoken to over IPv6, which is what a router in
    // secure mode wants before it opens a pinhole to the asker.
    static Search Discover(std::chrono::milliseconds wait, Family family = Family::Ipv4);
    ~UpnpGateway();
    UpnpGateway(const UpnpGateway&) = delete;
    UpnpGateway& operator=(const UpnpGateway&) = delete;

    // This machine's address on the way to the router.
    const std::string& LocalAddress() const { return localAddress_; }

    // The calls below answer 0, the router's error code, or (negative) that no
    // usable answer came: kUpnpNoAnswer, kUpnpCutShort.

    // The router's outside address as it reports it (unchecked).
    int ExternalAddress(std::string* address) const;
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
    // Connected, with a public outside address: the gateway to prefer.
    bool Online(bool* cutShort) const;
    SoapReply Call(const char* action, std::initializer_list<SoapArgument> arguments) const;
    SoapReply CallFirewall(const char* action, std::initializer_list<SoapArgument> arguments) const;

    std::unique_ptr<UPNPUrls> urls_;
    std::unique_ptr<IGDdatas> data_;
    std::string localAddress_;
};

}  // namespace tolvan::router
