/*
 * Sends one SSDP M-SEARCH for Internet Gateway Devices over IPv4 or IPv6 from a non-blocking
 * datagram socket, then polls that socket until a deadline that is fixed before the socket is
 * opened, and parses each datagram with AnswerLocation. Answers that name a search target and a
 * location go through Keep, which drops repeated locations and stops at kMaxSsdpAnswers, so the
 * result is in order of first arrival. One wait sets both the MX value sent and the listening
 * time.
 */
#include "net/router/SsdpSearch.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "net/router/HeaderLine.h"
#include "net/router/OwnedSocket.h"

namespace tolvan::router {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uint16_t kSsdpPort = 1900;
constexpr const char* kIpv4Group = "239.255.255.250";
// Link-local and site-local: a router answers on one or the other.
constexpr const char* kIpv6Groups[] = {"ff02::c", "ff05::c"};
// Gateways of version 2 answer a search for version 1 as well.
constexpr const char* kGatewayType = "urn:schemas-upnp-org:device:InternetGatewayDevice:1";
// Two hops let the datagram pass at most one router, so the search stays near the local network.
constexpr int kMulticastHops = 2;
// An answer is a few hundred bytes; a longer datagram is cut to this.
constexpr std::size_t kDatagramSize = 1536;
constexpr std::size_t kMaxLocation = 512;

// For example, a wait of 2500 ms gives 2500/1000 = 2, so MX: 2; a wait of 800 ms floors to 0 and
// is raised to 1. The host goes into the HOST header followed by :1900, so IPv6 callers must pass
// it already in brackets.
std::string Request(std::string_view host, std::chrono::milliseconds wait) {
    // MX: the seconds a device may wait before it answers, at least one.
    const long long seconds = std::max<long long>(1, wait.count() / 1000);
    return "M-SEARCH * HTTP/1.1\r\nHOST: " + std::string(host) + ":1900\r\nST: " + kGatewayType +
           "\r\nMAN: \"ssdp:discover\"\r\nMX: " + std::to_string(seconds) + "\r\n\r\n";
}

bool SendIpv4(const OwnedSocket& socket, std::chrono::milliseconds wait) {
    const int hops = kMulticastHops;
    setsockopt(socket.fd(), IPPROTO_IP, IP_MULTICAST_TTL, &hops, sizeof(hops));
    sockaddr_in group{};
    group.sin_family = AF_INET;
    group.sin_port = htons(kSsdpPort);
    inet_pton(AF_INET, kIpv4Group, &group.sin_addr);
    const std::string request = Request(kIpv4Group, wait);
    return sendto(socket.fd(), request.data(), request.size(), 0,
                  reinterpret_cast<const sockaddr*>(&group), sizeof(group)) >= 0;
}

bool SendIpv6(const OwnedSocket& socket, std::chrono::milliseconds wait) {
    const int hops = kMulticastHops;
    setsockopt(socket.fd(), IPPROTO_IPV6, IPV6_MULTICAST_HOPS, &hops, sizeof(hops));
    bool sent = false;
    // Each group is sent to in turn. The search counts as sent if any one send was accepted, so a
    // failure on one scope doesn't end it.
    for (const char* address : kIpv6Groups) {
        sockaddr_in6 group{};
        group.sin6_family = AF_INET6;
        group.sin6_port = htons(kSsdpPort);
        inet_pton(AF_INET6, address, &group.sin6_addr);
        const std::string request = Request("[" + std::string(address) + "]", wait);
        sent = sendto(socket.fd(), request.data(), request.size(), 0,
                      reinterpret_cast<const sockaddr*>(&group), sizeof(group)) >= 0 ||
               sent;
    }
    return sent;
}

// Adds a device not heard from before, while there is room.
void Keep(std::vector<SsdpAnswer>& answers, std::string location, unsigned scopeId) {
    // This is checked first, so a full list skips even the duplicate scan, and answers past the
    // eighth are read but dropped. Duplicates are matched on location alone, so the first answer's
    // scopeId wins.
    if (answers.size() >= kMaxSsdpAnswers) return;
    const bool known = std::any_of(answers.begin(), answers.end(), [&](const SsdpAnswer& answer) {
        return answer.location == location;
    });
    if (!known) answers.push_back({std::move(location), scopeId});
}

}  // namespace

// Walks the datagram one line at a time, splitting on '\n', and skips lines SplitHeaderLine can't
// read; header names match without case. A later ST decides whether a target is named, and a later
// usable LOCATION replaces an earlier one. A location that is empty or longer than kMaxLocation is
// ignored and leaves any earlier one in place. With no ST, or an empty last ST, the answer is
// rejected even if it had a location.
std::optional<std::string> AnswerLocation(std::string_view datagram) {
    std::optional<std::string> location;
    bool hasTarget = false;
    while (!datagram.empty()) {
        const std::size_t end = datagram.find('\n');
        const std::string_view line = datagram.substr(0, end);
        // With no newline left, the whole rest is the last line and is consumed, which ends the
        // loop.
        datagram.remove_prefix(end == std::string_view::npos ? datagram.size() : end + 1);
        const std::optional<HeaderLine> header = SplitHeaderLine(line);
        if (!header) continue;
        if (SameNoCase(header->name, "ST")) hasTarget = !header->value.empty();
        if (SameNoCase(header->name, "LOCATION") && !header->value.empty() &&
            header->value.size() <= kMaxLocation) {
            location = std::string(header->value);
        }
    }
    if (!hasTarget) return std::nullopt;
    return location;
}

std::vector<SsdpAnswer> SearchGateways(std::chrono::milliseconds wait, bool ipv6) {
    const Clock::time_point deadline = Clock::now() + wait;
    std::vector<SsdpAnswer> answers;
    const OwnedSocket socket(
        ::socket(ipv6 ? AF_INET6 : AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!socket.valid()) return answers;
    if (!(ipv6 ? SendIpv6(socket, wait) : SendIpv4(socket, wait))) return answers;
    std::array<char, kDatagramSize> buffer;
    for (;;) {
        // Rounded up, so that 0.4 ms left polls for 1 ms rather than 0. A 0 would return at once
        // and spin; once nothing remains, the loop ends.
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) break;
        pollfd watched{socket.fd(), POLLIN, 0};
        const int ready = poll(&watched, 1, static_cast<int>(left));
        // An interrupted poll is retried with the time still left, and any other poll error ends
        // the search with what was kept so far. A timeout returns 0 and loops back to the deadline
        // check.
        if (ready < 0 && errno != EINTR) break;
        if (ready <= 0) continue;
        sockaddr_storage from{};
        socklen_t size = sizeof(from);
        // A datagram longer than the buffer is cut to kDatagramSize bytes, so a very long answer
        // can lose its later headers.
        const ssize_t got = recvfrom(socket.fd(), buffer.data(), buffer.size(), 0,
                                     reinterpret_cast<sockaddr*>(&from), &size);
        if (got <= 0) continue;
        std::optional<std::string> location =
            AnswerLocation(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
        if (!location) continue;
        // The sender's interface index is kept for IPv6 answers and later passed to the
        // description exchange; IPv4 answers get 0.
        const unsigned scopeId = from.ss_family == AF_INET6
                                     ? reinterpret_cast<const sockaddr_in6&>(from).sin6_scope_id
                                     : 0;
        Keep(answers, std::move(*location), scopeId);
    }
    return answers;
}

}  // namespace tolvan::router
