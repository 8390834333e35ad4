// A NAT-PMP reply held against the request it should answer. Only a reply of
// version 0 with the request's own opcode (128 + the request's), as long as
// its kind must be and, for a mapping, naming the inside port asked for, is
// the answer; anything else on the socket is not, and the wait goes on.
// Plain C++: the bytes in, the checked reply out.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tolvan::router {

// The requests the mapper sends: the outside address, a TCP mapping.
enum class NatPmpRequest : std::uint8_t { Address = 0, MapTcp = 2 };

struct NatPmpReply {
    int resultCode = 0;           // 0, or the router's refusal (1 to 5, or others)
    std::string externalAddress;  // dotted, with an address reply
    std::uint16_t privatePort = 0;
    std::uint16_t publicPort = 0;
    std::uint32_t lifetime = 0;  // seconds
};

// `privatePort` is the inside port of a mapping request; unused for Address.
std::optional<NatPmpReply> ReadNatPmpReply(std::string_view datagram, NatPmpRequest request,
                                           std::uint16_t privatePort);

}  // namespace tolvan::router
