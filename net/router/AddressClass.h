// What kind of address a router reports as its own outside address, and
// whether one of this machine's IPv6 addresses can be reached from anywhere.
// Pure functions on text, so a router's answer is checked before it is used.
#pragma once

#include <string_view>

namespace tolvan::router {

enum class Ipv4Class {
    Public,       // reachable from the internet
    Private,      // 10/8, 172.16/12, 192.168/16: behind a further router
    Shared,       // 100.64/10: carrier-grade NAT
    Unspecified,  // 0.0.0.0: the router has no outside address of its own
    Other,        // loopback, link-local, multicast, reserved ranges
    Invalid,      // not a dotted IPv4 address at all
};

Ipv4Class ClassifyIpv4(std::string_view address);

// Global unicast (2000::/3); false for anything else, text that is not an
// IPv6 address included.
bool IsGlobalIpv6(std::string_view address);

}  // namespace tolvan::router
