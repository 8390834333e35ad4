/*
 * Runs one request over a fresh non-blocking TCP socket. Resolve turns the numeric URL into a
 * socket address; Connect, SendAll and Receive all wait through AwaitReady against one deadline
 * fixed at the start; HttpReplyReader decides when the reply is whole. Each step returns early
 * with the result so far, whose kind stays Failed unless the request is sent. The local address is
 * taken right after connecting, so it is filled in even when the exchange fails later.
 */
#include "net/router/HttpExchange.h"

#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "net/router/HttpReplyReader.h"
#include "net/router/OwnedSocket.h"

namespace tolvan::router {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kReadSize = 4096;

// Frees the getaddrinfo list on every return path of Resolve.
struct AddressList {
    addrinfo* first = nullptr;
    ~AddressList() {
        if (first) freeaddrinfo(first);
    }
};

// False when the deadline comes first; true also on an error, which the next
// call on the socket reports.
bool AwaitReady(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        // Rounding up turns a remainder such as 0.3 ms into a 1 ms wait rather than 0, which would
        // count as already late.
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        pollfd watched{fd, events, 0};
        const int ready = poll(&watched, 1, static_cast<int>(left));
        if (ready > 0) return true;
        // A signal (EINTR) loops back with the time left recomputed, so interruptions never
        // stretch the deadline.
        if (ready < 0 && errno != EINTR) return true;
    }
}

bool Resolve(const HttpUrl& url, unsigned scopeId, sockaddr_storage* address, socklen_t* size) {
    addrinfo hints{};
    // Numeric host and port only, so getaddrinfo does no name or service lookup.
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
    hints.ai_socktype = SOCK_STREAM;
    AddressList list;
    if (getaddrinfo(url.address.c_str(), url.port.c_str(), &hints, &list.first) != 0 ||
        list.first == nullptr || list.first->ai_addrlen > sizeof(sockaddr_storage)) {
        return false;
    }
    *size = list.first->ai_addrlen;
    // The first address is copied out because the list is freed when Resolve returns.
    std::copy_n(reinterpret_cast<const char*>(list.first->ai_addr), *size,
                reinterpret_cast<char*>(address));
    if (address->ss_family == AF_INET6) {
        auto* ipv6 = reinterpret_cast<sockaddr_in6*>(address);
        // A link-local address needs an interface; one from a URL without "%scope" has scope 0 and
        // takes the caller's scopeId, while a scope written in the URL wins.
        if (IN6_IS_ADDR_LINKLOCAL(&ipv6->sin6_addr) && ipv6->sin6_scope_id == 0) {
            ipv6->sin6_scope_id = scopeId;
        }
    }
    return true;
}

bool Connect(const OwnedSocket& socket, const sockaddr_storage& address, socklen_t size,
             Clock::time_point deadline) {
    // A non-blocking connect usually fails with EINPROGRESS; writability then marks completion,
    // and SO_ERROR tells whether it succeeded.
    if (connect(socket.fd(), reinterpret_cast<const sockaddr*>(&address), size) == 0) return true;
    if (errno != EINPROGRESS || !AwaitReady(socket.fd(), POLLOUT, deadline)) return false;
    int error = 0;
    socklen_t length = sizeof(error);
    return getsockopt(socket.fd(), SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
}

std::string LocalAddress(const OwnedSocket& socket) {
    sockaddr_storage local{};
    socklen_t size = sizeof(local);
    std::array<char, NI_MAXHOST> text{};
    // After connect the socket is bound to the local address of the route to the router; it comes
    // back numeric, or empty if either call fails.
    if (getsockname(socket.fd(), reinterpret_cast<sockaddr*>(&local), &size) != 0 ||
        getnameinfo(reinterpret_cast<const sockaddr*>(&local), size, text.data(), text.size(),
                    nullptr, 0, NI_NUMERICHOST) != 0) {
        return {};
    }
    return text.data();
}

// Answered once the whole request is out; CutShort when the router would not
// take it before the deadline.
HttpResult::Kind SendAll(const OwnedSocket& socket, const std::string& request,
                         Clock::time_point deadline) {
    std::size_t sent = 0;
    while (sent < request.size()) {
        const ssize_t written =
            send(socket.fd(), request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (written > 0) {
            sent += static_cast<std::size_t>(written);
        } else if (written < 0 && (errno == EAGAIN || errno == EINTR)) {
            if (!AwaitReady(socket.fd(), POLLOUT, deadline)) return HttpResult::Kind::CutShort;
        } else {
            return HttpResult::Kind::Failed;
        }
    }
    return HttpResult::Kind::Answered;
}

// Reads until the reply is whole, broken off or late; a reset ends it as a
// close does.
HttpResult::Kind Receive(const OwnedSocket& socket, HttpReplyReader& reader,
                         Clock::time_point deadline) {
    std::array<char, kReadSize> buffer;
    while (reader.state() == HttpReplyReader::State::Reading) {
        if (!AwaitReady(socket.fd(), POLLIN, deadline)) return HttpResult::Kind::CutShort;
        const ssize_t got = recv(socket.fd(), buffer.data(), buffer.size(), 0);
        if (got > 0) {
            reader.Feed(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
        } else if (got == 0 || (errno != EAGAIN && errno != EINTR)) {
            reader.Close();
        }
    }
    // TooLong is reported like a timeout, as CutShort; Malformed means no usable HTTP reply.
    switch (reader.state()) {
        case HttpReplyReader::State::Done:
            return HttpResult::Kind::Answered;
        case HttpReplyReader::State::TooLong:
            return HttpResult::Kind::CutShort;
        case HttpReplyReader::State::Reading:
        case HttpReplyReader::State::Malformed:
            break;
    }
    return HttpResult::Kind::Failed;
}

}  // namespace

HttpResult HttpExchange(const HttpUrl& url, const std::string& request, HttpLimits limits,
                        unsigned scopeId) {
    // Time spent connecting is taken from what sending and reading may still use.
    const Clock::time_point deadline = Clock::now() + limits.wait;
    HttpResult result;
    sockaddr_storage address{};
    socklen_t size = 0;
    // Here result is still Failed, with status 0 and everything empty.
    if (!Resolve(url, scopeId, &address, &size)) return result;
    const OwnedSocket socket(
        ::socket(address.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!socket.valid() || !Connect(socket, address, size, deadline)) return result;
    result.localAddress = LocalAddress(socket);
    result.kind = SendAll(socket, request, deadline);
    if (result.kind != HttpResult::Kind::Answered) return result;
    HttpReplyReader reader(limits.maxBody);
    result.kind = Receive(socket, reader, deadline);
    // Status and body are copied only from a whole reply; a cut-short or failed one leaves them 0
    // and empty.
    if (result.kind == HttpResult::Kind::Answered) {
        result.status = reader.Status();
        result.body = reader.Body();
    }
    return result;
}

}  // namespace tolvan::router
