// The default gateway spoken to by NAT-PMP. libnatpmp finds the gateway and
// sends the requests; the replies are read here and held against the request
// (NatPmpReply), since libnatpmp takes any reply for the answer. Requests go
// out at once; answers are awaited up to a deadline, so nothing here blocks
// for longer than asked. Used on the mapper's worker thread only.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace tolvan::router {

enum class NatPmpRequest : std::uint8_t;

class NatPmpGateway {
  public:
    using Deadline = std::chrono::steady_clock::time_point;

    struct Answer {
        int error = 0;  // 0, or the router's refusal as libnatpmp numbers it
        std::string externalAddress;
        std::uint16_t publicPort = 0;
        std::chrono::seconds lifetime{0};
    };

    // Opens a socket to the default gateway and asks for its outside address
    // straight away; nullptr when there is no default gateway.
    static std::unique_ptr<NatPmpGateway> AskAddress();
    ~NatPmpGateway();
    NatPmpGateway(const NatPmpGateway&) = delete;
    NatPmpGateway& operator=(const NatPmpGateway&) = delete;

    // The answer to the address request; nothing when no router answered by
    // `deadline` (or the network said no one listens there).
    std::optional<Answer> AwaitAddress(Deadline deadline);
    // Maps TCP `port` outside to `port` here; a lifetime of 0 removes the mapping.
    std::optional<Answer> Map(std::uint16_t port, std::chrono::seconds lifetime, Deadline deadline);

  private:
    struct State;
    explicit NatPmpGateway(std::unique_ptr<State> state);
    bool Send(NatPmpRequest request, std::uint16_t port, std::uint32_t lifetime);
    bool Resend();
    std::optional<Answer> Await(Deadline deadline);

    std::unique_ptr<State> state_;
};

}  // namespace tolvan::router
