// Reads any bytes as the reply to each request NatPmpGateway sends, as it
// does (ReadNatPmpReply). A reply taken is of version 0 with the request's own
// opcode and as long as its kind; a granted mapping names the port asked for.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "net/router/NatPmpReply.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

using tolvan::fuzz::Require;
using tolvan::router::NatPmpRequest;
using tolvan::router::ReadNatPmpReply;

constexpr std::uint16_t kAskedPort = 2003;
// The opcode of a reply is 128 plus its request's.
constexpr unsigned kReplyBit = 128;
// The shortest reply of each kind: a refusal, an address, a mapping.
constexpr std::size_t kRefusalBytes = 8;
constexpr std::size_t kAddressBytes = 12;
constexpr std::size_t kMappingBytes = 16;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (const NatPmpRequest request : {NatPmpRequest::Address, NatPmpRequest::MapTcp}) {
        const auto reply = ReadNatPmpReply(bytes, request, kAskedPort);
        if (!reply) continue;
        Require(size >= kRefusalBytes, "a reply shorter than any kind is taken");
        Require(data[0] == 0, "a reply of another version is taken");
        Require(data[1] == kReplyBit + static_cast<unsigned>(request),
                "a reply to another request is taken");
        if (reply->resultCode != 0) continue;
        if (request == NatPmpRequest::Address) {
            Require(size >= kAddressBytes && !reply->externalAddress.empty(),
                    "an address from bytes never sent");
        } else {
            Require(size >= kMappingBytes, "a mapping from bytes never sent");
            Require(reply->privatePort == kAskedPort, "a mapping of another port is taken");
        }
    }
    return 0;
}
