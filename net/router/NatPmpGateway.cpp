#include "net/router/NatPmpGateway.h"

#include <natpmp.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "net/router/NatPmpReply.h"

namespace tolvan::router {

namespace {

using Clock = std::chrono::steady_clock;

// libnatpmp's schedule: the first resend after 250 ms, each one after twice
// the wait before.
constexpr std::chrono::milliseconds kFirstResend{250};
// Longer than any reply, so a longer datagram is not taken for a whole one.
constexpr std::size_t kDatagramSize = 32;

// The router's result codes, numbered as libnatpmp numbers its refusals.
int Refusal(int resultCode) {
    switch (resultCode) {
        case 1:
            return NATPMP_ERR_UNSUPPORTEDVERSION;
        case 2:
            return NATPMP_ERR_NOTAUTHORIZED;
        case 3:
            return NATPMP_ERR_NETWORKFAILURE;
        case 4:
            return NATPMP_ERR_OUTOFRESOURCES;
        case 5:
            return NATPMP_ERR_UNSUPPORTEDOPCODE;
        default:
            return NATPMP_ERR_UNDEFINEDERROR;
    }
}

NatPmpGateway::Answer AnswerOf(const NatPmpReply& reply) {
    NatPmpGateway::Answer answer;
    if (reply.resultCode != 0) {
        answer.error = Refusal(reply.resultCode);
        return answer;
    }
    answer.externalAddress = reply.externalAddress;
    answer.publicPort = reply.publicPort;
    answer.lifetime = std::chrono::seconds(reply.lifetime);
    return answer;
}

}  // namespace

// The request waiting for its answer: what the answer must match, and when
// it is sent again.
struct NatPmpGateway::State {
    natpmp_t natpmp{};
    NatPmpRequest request = NatPmpRequest::Address;
    std::uint16_t port = 0;
    std::uint32_t lifetime = 0;
    Clock::time_point resendAt;
    std::chrono::milliseconds resendWait{kFirstResend};
};

NatPmpGateway::NatPmpGateway(std::unique_ptr<State> state) : state_(std::move(state)) {}

NatPmpGateway::~NatPmpGateway() {
    closenatpmp(&state_->natpmp);
}

std::unique_ptr<NatPmpGateway> NatPmpGateway::AskAddress() {
    auto state = std::make_unique<State>();
    if (initnatpmp(&state->natpmp, 0, 0) < 0) return nullptr;
    std::unique_ptr<NatPmpGateway> gateway(new NatPmpGateway(std::move(state)));
    if (!gateway->Send(NatPmpRequest::Address, 0, 0)) return nullptr;
    return gateway;
}

std::optional<NatPmpGateway::Answer> NatPmpGateway::AwaitAddress(Deadline deadline) {
    return Await(deadline);
}

std::optional<NatPmpGateway::Answer> NatPmpGateway::Map(std::uint16_t port,
                                                        std::chrono::seconds lifetime,
                                                        Deadline deadline) {
    if (!Send(NatPmpRequest::MapTcp, port, static_cast<std::uint32_t>(lifetime.count()))) {
        return std::nullopt;
    }
    return Await(deadline);
}

bool NatPmpGateway::Send(NatPmpRequest request, std::uint16_t port, std::uint32_t lifetime) {
    State& state = *state_;
    state.request = request;
    state.port = port;
    state.lifetime = lifetime;
    state.resendWait = kFirstResend;
    state.resendAt = Clock::now() + state.resendWait;
    return Resend();
}

bool NatPmpGateway::Resend() {
    natpmp_t& natpmp = state_->natpmp;
    if (state_->request == NatPmpRequest::Address) return sendpublicaddressrequest(&natpmp) >= 0;
    return sendnewportmappingrequest(&natpmp, NATPMP_PROTOCOL_TCP, state_->port, state_->port,
                                     state_->lifetime) >= 0;
}

// Reads what the router sends itself (the socket is connected to it, so
// nothing else arrives), skips what does not answer the request, and resends
// on libnatpmp's schedule until the deadline.
std::optional<NatPmpGateway::Answer> NatPmpGateway::Await(Deadline deadline) {
    State& state = *state_;
    std::array<char, kDatagramSize> buffer;
    for (;;) {
        const Clock::time_point now = Clock::now();
        if (now >= deadline) return std::nullopt;
        const ssize_t got = recv(state.natpmp.s, buffer.data(), buffer.size(), MSG_DONTWAIT);
        if (got >= 0) {
            const std::optional<NatPmpReply> reply =
                ReadNatPmpReply(std::string_view(buffer.data(), static_cast<std::size_t>(got)),
                                state.request, state.port);
            if (reply) return AnswerOf(*reply);
            continue;
        }
        // Refused: nothing listens for NAT-PMP there.
        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return std::nullopt;
        if (now >= state.resendAt) {
            state.resendWait *= 2;
            state.resendAt = now + state.resendWait;
            if (!Resend()) return std::nullopt;
        }
        const auto wait =
            std::chrono::ceil<std::chrono::milliseconds>(std::min(deadline, state.resendAt) - now);
        pollfd watched{state.natpmp.s, POLLIN, 0};
        poll(&watched, 1, static_cast<int>(std::max<long long>(1, wait.count())));
    }
}

}  // namespace tolvan::router
