#include "net/router/AddressClass.h"

#include <arpa/inet.h>

#include <array>
#include <cstdint>
#include <string>

namespace tolvan::router {

namespace {

// inet_pton wants a terminated string; anything longer than the longest
// address is not one.
constexpr std::size_t kMaxAddressText = 45;

struct Range {
    std::uint32_t base;
    int prefix;
    Ipv4Class kind;
};

constexpr std::uint32_t Dotted(int a, int b, int c, int d) {
    return (std::uint32_t(a) << 24) | (std::uint32_t(b) << 16) | (std::uint32_t(c) << 8) |
           std::uint32_t(d);
}

// The first range that holds an address decides its class.
constexpr std::array kRanges{
    Range{Dotted(0, 0, 0, 0), 32, Ipv4Class::Unspecified},
    Range{Dotted(10, 0, 0, 0), 8, Ipv4Class::Private},
    Range{Dotted(172, 16, 0, 0), 12, Ipv4Class::Private},
    Range{Dotted(192, 168, 0, 0), 16, Ipv4Class::Private},
    Range{Dotted(100, 64, 0, 0), 10, Ipv4Class::Shared},
    Range{Dotted(0, 0, 0, 0), 8, Ipv4Class::Other},
    Range{Dotted(127, 0, 0, 0), 8, Ipv4Class::Other},
    Range{Dotted(169, 254, 0, 0), 16, Ipv4Class::Other},
    Range{Dotted(224, 0, 0, 0), 3, Ipv4Class::Other},  // multicast, reserved, broadcast
};

// inet_pton would stop at an embedded NUL and take the part before it.
bool Fits(std::string_view address) {
    return address.size() <= kMaxAddressText && address.find('\0') == std::string_view::npos;
}

bool InRange(std::uint32_t address, const Range& range) {
    const std::uint32_t mask = range.prefix == 0 ? 0 : ~std::uint32_t{0} << (32 - range.prefix);
    return (address & mask) == range.base;
}

}  // namespace

Ipv4Class ClassifyIpv4(std::string_view address) {
    if (!Fits(address)) return Ipv4Class::Invalid;
    const std::string text(address);
    in_addr parsed{};
    if (inet_pton(AF_INET, text.c_str(), &parsed) != 1) return Ipv4Class::Invalid;
    const std::uint32_t value = ntohl(parsed.s_addr);
    for (const Range& range : kRanges) {
        if (InRange(value, range)) return range.kind;
    }
    return Ipv4Class::Public;
}

bool IsGlobalIpv6(std::string_view address) {
    if (!Fits(address)) return false;
    const std::string text(address);
    in6_addr parsed{};
    if (inet_pton(AF_INET6, text.c_str(), &parsed) != 1) return false;
    return (parsed.s6_addr[0] & 0xE0) == 0x20;
}

}  // namespace tolvan::router
