#include "net/router/NatPmpGateway.h"

#include <arpa/inet.h>
#include <natpmp.h>
#include <sys/select.h>

#include <algorithm>
#include <array>

namespace tolvan::router {

struct NatPmpGateway::State {
    natpmp_t natpmp{};
};

namespace {

timeval ToTimeval(std::chrono::microseconds wait) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(wait);
    return timeval{static_cast<time_t>(seconds.count()),
                   static_cast<suseconds_t>((wait - seconds).count())};
}

std::chrono::microseconds ToDuration(const timeval& value) {
    return std::chrono::seconds(value.tv_sec) + std::chrono::microseconds(value.tv_usec);
}

NatPmpGateway::Answer ReadAnswer(const natpmpresp_t& response) {
    NatPmpGateway::Answer answer;
    if (response.type == NATPMP_RESPTYPE_PUBLICADDRESS) {
        std::array<char, INET_ADDRSTRLEN> text{};
        if (inet_ntop(AF_INET, &response.pnu.publicaddress.addr, text.data(), text.size())) {
            answer.externalAddress = text.data();
        }
    } else {
        answer.publicPort = response.pnu.newportmapping.mappedpublicport;
        answer.lifetime = std::chrono::seconds(response.pnu.newportmapping.lifetime);
    }
    return answer;
}

// The errors libnatpmp makes of a router's own result codes; the others mean
// that no router answered.
bool IsRouterResult(int error) {
    switch (error) {
        case NATPMP_ERR_UNSUPPORTEDVERSION:
        case NATPMP_ERR_UNSUPPORTEDOPCODE:
        case NATPMP_ERR_UNDEFINEDERROR:
        case NATPMP_ERR_NOTAUTHORIZED:
        case NATPMP_ERR_NETWORKFAILURE:
        case NATPMP_ERR_OUTOFRESOURCES:
            return true;
        default:
            return false;
    }
}

}  // namespace

NatPmpGateway::NatPmpGateway(std::unique_ptr<State> state) : state_(std::move(state)) {}

NatPmpGateway::~NatPmpGateway() {
    closenatpmp(&state_->natpmp);
}

std::unique_ptr<NatPmpGateway> NatPmpGateway::AskAddress() {
    auto state = std::make_unique<State>();
    if (initnatpmp(&state->natpmp, 0, 0) < 0) return nullptr;
    std::unique_ptr<NatPmpGateway> gateway(new NatPmpGateway(std::move(state)));
    if (sendpublicaddressrequest(&gateway->state_->natpmp) < 0) return nullptr;
    return gateway;
}

std::optional<NatPmpGateway::Answer> NatPmpGateway::AwaitAddress(Deadline deadline) {
    return Await(deadline);
}

std::optional<NatPmpGateway::Answer> NatPmpGateway::Map(std::uint16_t port,
                                                        std::chrono::seconds lifetime,
                                                        Deadline deadline) {
    natpmp_t& natpmp = state_->natpmp;
    // A request still waiting for its answer would be resent in place of this one.
    natpmp.has_pending_request = 0;
    if (sendnewportmappingrequest(&natpmp, NATPMP_PROTOCOL_TCP, port, port,
                                  static_cast<std::uint32_t>(lifetime.count())) < 0) {
        return std::nullopt;
    }
    return Await(deadline);
}

// libnatpmp resends on its own schedule; this loop only bounds the whole wait.
std::optional<NatPmpGateway::Answer> NatPmpGateway::Await(Deadline deadline) {
    natpmp_t& natpmp = state_->natpmp;
    for (;;) {
        natpmpresp_t response{};
        const int result = readnatpmpresponseorretry(&natpmp, &response);
        if (result >= 0) return ReadAnswer(response);
        if (result != NATPMP_TRYAGAIN) {
            if (!IsRouterResult(result)) return std::nullopt;
            Answer refusal;
            refusal.error = result;
            return refusal;
        }
        const auto left = std::chrono::duration_cast<std::chrono::microseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        timeval retry{};
        getnatpmprequesttimeout(&natpmp, &retry);
        timeval wait =
            ToTimeval(std::min(left, std::max(ToDuration(retry), std::chrono::microseconds(1000))));
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(natpmp.s, &readable);
        select(natpmp.s + 1, &readable, nullptr, nullptr, &wait);
    }
}

}  // namespace tolvan::router
