// A URL a router gave for its description or its control point, taken apart
// for one HTTP exchange. Only what a router on the home network can mean is
// taken: "http://", an address (no host name: looking one up could wait on
// the network beyond any bound), a port, a path without blanks or control
// bytes, since the path goes into the request line as it stands.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tolvan::router {

struct HttpUrl {
    std::string address;    // as getaddrinfo takes it: no brackets, "%scope" kept
    std::string port;       // decimal
    std::string authority;  // the host as the URL spells it, ":port" unless 80: the Host header
    std::string path;       // from the first '/', or "/"
};

std::optional<HttpUrl> ParseHttpUrl(std::string_view url);

}  // namespace tolvan::router
