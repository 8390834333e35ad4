/*
 * Finds a UPnP Internet Gateway Device and sends it port-mapping and IPv6 pinhole actions.
 * Discover runs SearchGateways, fetches each answering device's description through HttpExchange
 * and lets miniupnpc's parserootdesc fill IGDdatas. Each device whose common-interface service
 * matches kCommonInterfaceConfig is tried with up to two connection services, until one reports
 * Connected or Up with a public IPv4 outside address. Every action goes through Call or
 * CallFirewall to CallSoap with the same reply cap and deadline. Code turns each SoapReply into 0,
 * the router's error code, or a negative code for no answer or a cut-short one.
 */
#include "net/router/UpnpGateway.h"

#include <miniupnpc/miniupnpc.h>
#include <miniupnpc/upnpcommands.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "net/router/AddressClass.h"
#include "net/router/HttpExchange.h"
#include "net/router/HttpUrl.h"
#include "net/router/SoapCall.h"
#include "net/router/SsdpSearch.h"

namespace tolvan::router {

namespace {

// Keeps kUpnpNoAnswer equal to miniupnpc's HTTP-error code, so callers who compare with either one
// see the same value for a failed exchange.
static_assert(kUpnpNoAnswer == UPNPCOMMAND_HTTP_ERROR);

constexpr const char* kTcp = "TCP";
// The pinhole action takes the protocol as its IP protocol number, 6 for TCP, while port mapping
// takes the name.
constexpr const char* kTcpNumber = "6";
constexpr const char* kDescription = "Tolvan";
constexpr const char* kAnyPort = "0";
// What miniupnpc takes for the mark of a gateway in a device's description.
constexpr std::string_view kCommonInterfaceConfig =
    "urn:schemas-upnp-org:service:WANCommonInterfaceConfig:";
// A gateway's description is a few kilobytes, a SOAP reply a few hundred
// bytes; these caps leave room for the wordiest and keep a device that never
// stops talking to less than a megabyte.
constexpr std::size_t kMaxDescription = 128 * 1024;
constexpr std::size_t kMaxSoapReply = 16 * 1024;
// The longest one exchange with a device may take, connecting included.
constexpr std::chrono::seconds kExchangeWait{3};
// miniupnpc kept a pinhole's id to this many characters.
constexpr std::size_t kMaxPinholeId = 7;

std::string Decimal(long long value) {
    return std::to_string(value);
}

// A device that answered the search, as its description shows it.
struct Device {
    SsdpAnswer answer;
    IGDdatas data{};
    std::string localAddress;
    bool isGateway = false;
};

// Returns nothing for an unparsable location, a failed exchange or one that was broken off. Only a
// broken-off exchange raises *cutShort, and the flag is never cleared here, so one flag covers the
// whole search. The local address the exchange used is kept as the internal client for later
// mappings.
std::optional<Device> Describe(const SsdpAnswer& answer, bool* cutShort) {
    const std::optional<HttpUrl> url = ParseHttpUrl(answer.location);
    if (!url) return std::nullopt;
    const std::string request = "GET " + url->path + " HTTP/1.1\r\nHost: " + url->authority +
                                "\r\nConnection: Close\r\nUser-Agent: Tolvan, UPnP/1.1\r\n\r\n";
    const HttpResult result =
        HttpExchange(*url, request, {kMaxDescription, kExchangeWait}, answer.scopeId);
    if (result.kind == HttpResult::Kind::CutShort) *cutShort = true;
    if (result.kind != HttpResult::Kind::Answered) return std::nullopt;
    Device device;
    device.answer = answer;
    device.localAddress = result.localAddress;
    parserootdesc(result.body.data(), static_cast<int>(result.body.size()), &device.data);
    // A device counts as a gateway only when its common interface config service type starts with
    // the prefix, which carries no version, so any version matches.
    device.isGateway =
        std::string_view(device.data.CIF.servicetype).starts_with(kCommonInterfaceConfig);
    return device;
}

// For example, a reply carrying errorCode 718 yields 718 (kUpnpConflictInMappingEntry), and text
// with no leading digits yields UPNPCOMMAND_UNKNOWN_ERROR. An answered reply without errorCode
// counts as success.
int Code(const SoapReply& reply) {
    switch (reply.kind) {
        case HttpResult::Kind::Answered:
            break;
        case HttpResult::Kind::Failed:
            return kUpnpNoAnswer;
        case HttpResult::Kind::CutShort:
            return kUpnpCutShort;
    }
    const std::optional<std::string> error = reply.Value("errorCode");
    if (!error) return UPNPCOMMAND_SUCCESS;
    char* end = nullptr;
    const long code = std::strtol(error->c_str(), &end, 10);
    return end == error->c_str() ? UPNPCOMMAND_UNKNOWN_ERROR : static_cast<int>(code);
}

}  // namespace

UpnpGateway::UpnpGateway()
    : urls_(std::make_unique<UPNPUrls>()), data_(std::make_unique<IGDdatas>()) {
    // Zeroed so every pointer in UPNPUrls starts null and every service type starts empty. Call,
    // CallFirewall and HasIpv6Firewall test for those, and the destructor frees the URLs whether
    // or not GetUPNPUrls filled them.
    std::memset(urls_.get(), 0, sizeof(UPNPUrls));
    std::memset(data_.get(), 0, sizeof(IGDdatas));
}

UpnpGateway::~UpnpGateway() {
    FreeUPNPUrls(urls_.get());
}

UpnpGateway::Search UpnpGateway::Discover(std::chrono::milliseconds wait, Family family) {
    Search search;
    std::vector<Device> devices;
    for (const SsdpAnswer& answer : SearchGateways(wait, family == Family::Ipv6)) {
        if (std::optional<Device> device = Describe(answer, &search.cutShort)) {
            if (device->isGateway) devices.push_back(std::move(*device));
        }
    }
    // Each try builds a fresh gateway from a copy of the description, so a swap changes only which
    // service data_->first names for Call.
    const auto make = [](const Device& device, const IGDdatas& data) {
        std::unique_ptr<UpnpGateway> gateway(new UpnpGateway());
        *gateway->data_ = data;
        GetUPNPUrls(gateway->urls_.get(), gateway->data_.get(), device.answer.location.c_str(),
                    device.answer.scopeId);
        gateway->localAddress_ = device.localAddress;
        return gateway;
    };
    // A gateway with two connection services may be online on the second.
    for (const Device& device : devices) {
        IGDdatas data = device.data;
        // Suppose a device lists a disconnected first service and a connected second one. The
        // first pass checks the first service; the swap then moves the second into first, and the
        // second pass finds it online. The loop stops early once first holds no service.
        for (int service = 0; service < 2 && data.first.servicetype[0] != '\0'; ++service) {
            std::unique_ptr<UpnpGateway> gateway = make(device, data);
            if (gateway->Online(&search.cutShort)) {
                search.gateway = std::move(gateway);
                return search;
            }
            std::swap(data.first, data.second);
        }
    }
    // When no gateway was online, the first gateway found is still returned with its first
    // service. So the result is null only when no device described itself as a gateway.
    if (!devices.empty()) search.gateway = make(devices.front(), devices.front().data);
    return search;
}

// Both the connection status and the reported outside address must pass; a gateway whose address
// is not public becomes second choice. Each broken-off reply raises *cutShort.
bool UpnpGateway::Online(bool* cutShort) const {
    const SoapReply status = Call("GetStatusInfo", {});
    if (status.kind == HttpResult::Kind::CutShort) *cutShort = true;
    const std::optional<std::string> state = status.Value("NewConnectionStatus");
    if (!state || (*state != "Connected" && *state != "Up")) return false;
    std::string address;
    const int code = ExternalAddress(&address);
    if (code == kUpnpCutShort) *cutShort = true;
    return code == 0 && ClassifyIpv4(address) == Ipv4Class::Public;
}

SoapReply UpnpGateway::Call(const char* action,
                            std::initializer_list<SoapArgument> arguments) const {
    // A null control URL is passed as an empty string, so CallSoap always receives a valid C
    // string.
    const char* url = urls_->controlURL ? urls_->controlURL : "";
    return CallSoap(url, data_->first.servicetype, action, arguments,
                    {kMaxSoapReply, kExchangeWait});
}

SoapReply UpnpGateway::CallFirewall(const char* action,
                                    std::initializer_list<SoapArgument> arguments) const {
    const char* url = urls_->controlURL_6FC ? urls_->controlURL_6FC : "";
    return CallSoap(url, data_->IPv6FC.servicetype, action, arguments,
                    {kMaxSoapReply, kExchangeWait});
}

int UpnpGateway::ExternalAddress(std::string* address) const {
    const SoapReply reply = Call("GetExternalIPAddress", {});
    const int code = Code(reply);
    // A successful reply that lacks the address element still fails, with
    // UPNPCOMMAND_UNKNOWN_ERROR.
    if (code != UPNPCOMMAND_SUCCESS) return code;
    const std::optional<std::string> value = reply.Value("NewExternalIPAddress");
    if (!value) return UPNPCOMMAND_UNKNOWN_ERROR;
    *address = *value;
    return UPNPCOMMAND_SUCCESS;
}

int UpnpGateway::AddMapping(std::uint16_t port, std::chrono::seconds lease) const {
    const std::string portText = Decimal(port);
    // Maps the same port outside and inside, for TCP from any remote host (an empty
    // NewRemoteHost), to the local address recorded when the device was described.
    return Code(Call("AddPortMapping", {{"NewRemoteHost", ""},
                                        {"NewExternalPort", portText},
                                        {"NewProtocol", kTcp},
                                        {"NewInternalPort", portText},
                                        {"NewInternalClient", localAddress_},
                                        {"NewEnabled", "1"},
                                        {"NewPortMappingDescription", kDescription},
                                        {"NewLeaseDuration", Decimal(lease.count())}}));
}

int UpnpGateway::DeleteMapping(std::uint16_t port) const {
    return Code(
        Call("DeletePortMapping",
             {{"NewRemoteHost", ""}, {"NewExternalPort", Decimal(port)}, {"NewProtocol", kTcp}}));
}

// The firewall counts as present only when the control URL and the service type are both
// non-empty, since CallFirewall sends both.
bool UpnpGateway::HasIpv6Firewall() const {
    return urls_->controlURL_6FC != nullptr && urls_->controlURL_6FC[0] != '\0' &&
           data_->IPv6FC.servicetype[0] != '\0';
}

int UpnpGateway::AddPinhole(const std::string& address, std::uint16_t port,
                            std::chrono::seconds lease, std::string* id) const {
    // A RemotePort of "0" and an empty RemoteHost leave the remote end open.
    const SoapReply reply = CallFirewall("AddPinhole", {{"RemoteHost", ""},
                                                        {"RemotePort", kAnyPort},
                                                        {"Protocol", kTcpNumber},
                                                        {"InternalPort", Decimal(port)},
                                                        {"InternalClient", address},
                                                        {"LeaseTime", Decimal(lease.count())}});
    const int code = Code(reply);
    // The id is read only on success. A missing UniqueID leaves an empty string, and a longer one
    // is cut to kMaxPinholeId characters.
    if (code == UPNPCOMMAND_SUCCESS) {
        *id = reply.Value("UniqueID").value_or(std::string()).substr(0, kMaxPinholeId);
    }
    return code;
}

int UpnpGateway::UpdatePinhole(const std::string& id, std::chrono::seconds lease) const {
    return Code(CallFirewall("UpdatePinhole",
                             {{"UniqueID", id}, {"NewLeaseTime", Decimal(lease.count())}}));
}

int UpnpGateway::DeletePinhole(const std::string& id) const {
    return Code(CallFirewall("DeletePinhole", {{"UniqueID", id}}));
}

}  // namespace tolvan::router
