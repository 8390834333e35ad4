// The UPnP search (SSDP M-SEARCH) for Internet Gateway Devices on the home
// network. Done here rather than by miniupnpc, whose search keeps every
// different answer for as long as answers keep coming: this one reads each
// answer into a buffer of fixed size, keeps at most a few devices and ends at
// its deadline whatever arrives. Blocks for the whole wait, so it runs on the
// mapper's worker thread only.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvan::router {

struct SsdpAnswer {
    std::string location;  // the device's description URL
    unsigned scopeId = 0;  // the interface an IPv6 answer came in on
};

// More devices than a home has gateways; the rest are not listened to.
inline constexpr std::size_t kMaxSsdpAnswers = 8;

// Searches for `wait` over IPv4 (239.255.255.250) or IPv6 (ff02::c and
// ff05::c); the devices that answered, the first one first.
std::vector<SsdpAnswer> SearchGateways(std::chrono::milliseconds wait, bool ipv6);

// The description URL of an answer to the search (one that names its search
// target and its location); nothing for anything else.
std::optional<std::string> AnswerLocation(std::string_view datagram);

}  // namespace tolvan::router
