#include "net/router/HttpUrl.h"

#include <arpa/inet.h>

#include <algorithm>

#include "net/router/HeaderLine.h"

namespace tolvan::router {

namespace {

// Longer than any URL a router's description can hold.
constexpr std::size_t kMaxUrl = 1024;
constexpr std::string_view kScheme = "http://";
// How a scope is written inside brackets: "%25eth0", or bare "%eth0".
constexpr std::string_view kEscapedPercent = "%25";

bool Printable(std::string_view text) {
    // Excludes space, control bytes and DEL; bytes 0x80 and up fail too, whether char is signed or
    // not.
    return std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c < 0x7f; });
}

bool HasScheme(std::string_view url) {
    return SameNoCase(url.substr(0, kScheme.size()), kScheme);
}

bool IsAddress(int family, const std::string& text) {
    // The buffer has room for either family's result; only the return value is used.
    unsigned char parsed[sizeof(in6_addr)];
    return inet_pton(family, text.c_str(), parsed) == 1;
}

// "[fe80::1%25eth0]" → "fe80::1%eth0"; nothing when it is no IPv6 address.
std::optional<std::string> Ipv6Address(std::string_view inside) {
    std::string address(inside.substr(0, inside.find('%')));
    if (!IsAddress(AF_INET6, address)) return std::nullopt;
    // The scope is whatever follows the address: empty, "%..." or "%25...".
    std::string_view scope = inside.substr(address.size());
    if (scope.substr(0, kEscapedPercent.size()) == kEscapedPercent) {
        scope.remove_prefix(kEscapedPercent.size());
    } else if (!scope.empty()) {
        scope.remove_prefix(1);
    }
    const bool fits = std::all_of(scope.begin(), scope.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
               c == '.' || c == '-' || c == '_';
    });
    if (!fits) return std::nullopt;
    // The scope is rejoined with a bare '%', the form getaddrinfo takes.
    if (!scope.empty()) address += '%' + std::string(scope);
    return address;
}

std::optional<std::string> Port(std::string_view text) {
    if (text.empty() || text.size() > 5) return std::nullopt;
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    // Five digits at most, so stoi cannot overflow. "08080" becomes "8080"; "0" and "65536" are
    // rejected.
    const int value = std::stoi(std::string(text));
    if (value < 1 || value > 65535) return std::nullopt;
    return std::to_string(value);
}

}  // namespace

std::optional<HttpUrl> ParseHttpUrl(std::string_view url) {
    if (url.size() > kMaxUrl || !Printable(url) || !HasScheme(url)) return std::nullopt;
    url.remove_prefix(kScheme.size());
    const std::size_t slash = url.find('/');
    const std::string_view authority = url.substr(0, slash);
    HttpUrl parts;
    parts.path = slash == std::string_view::npos ? "/" : std::string(url.substr(slash));

    std::string_view host = authority;
    std::string_view port;
    bool hasPort = false;
    if (!authority.empty() && authority.front() == '[') {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        std::optional<std::string> address = Ipv6Address(authority.substr(1, close - 1));
        if (!address) return std::nullopt;
        parts.address = *address;
        // The Host text keeps the brackets and the escaped scope as the URL spells them.
        host = authority.substr(0, close + 1);
        const std::string_view rest = authority.substr(close + 1);
        // Anything after ']' has to be ":port".
        if (!rest.empty() && rest.front() != ':') return std::nullopt;
        hasPort = !rest.empty();
        if (hasPort) port = rest.substr(1);
    } else {
        const std::size_t colon = authority.find(':');
        host = authority.substr(0, colon);
        hasPort = colon != std::string_view::npos;
        if (hasPort) port = authority.substr(colon + 1);
        parts.address = std::string(host);
        // Only a dotted IPv4 address passes, so host names and an empty host are rejected.
        if (!IsAddress(AF_INET, parts.address)) return std::nullopt;
    }
    const std::optional<std::string> number = hasPort ? Port(port) : std::string("80");
    if (!number) return std::nullopt;
    parts.port = *number;
    parts.authority = std::string(host);
    // The canonical port is compared, so ":080" is also left out of the Host text.
    if (parts.port != "80") parts.authority += ':' + parts.port;
    return parts;
}

}  // namespace tolvan::router
