// One HTTP request to a router and its reply, over a socket of its own, with
// a cap on what is kept of the reply and a deadline for the whole exchange
// (connecting included). Blocks the calling thread up to that deadline, so it
// runs on the mapper's worker thread only.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

#include "net/router/HttpUrl.h"

namespace tolvan::router {

struct HttpLimits {
    std::size_t maxBody = 0;
    std::chrono::milliseconds wait{0};
};

struct HttpResult {
    enum class Kind {
        Answered,  // a whole reply, whatever its status
        Failed,    // no connection, or no HTTP reply on it
        CutShort,  // the reply went past its cap or its time and was broken off
    };
    Kind kind = Kind::Failed;
    int status = 0;
    std::string body;
    // This machine's address on the connection: the one the router sees.
    std::string localAddress;
};

// Sends `request` (the whole request, headers and body) to `url`. A link-local
// IPv6 address without a scope of its own takes `scopeId`.
HttpResult HttpExchange(const HttpUrl& url, const std::string& request, HttpLimits limits,
                        unsigned scopeId = 0);

}  // namespace tolvan::router
