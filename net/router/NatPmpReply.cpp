/*
 * Checks a NAT-PMP datagram against the request it should answer and decodes it. ReadNatPmpReply
 * tests the header first, then reads the rest by the request's kind, using BigEndian for numbers
 * and Dotted for the address. Any mismatch gives nothing, so the caller keeps waiting.
 */
#include "net/router/NatPmpReply.h"

namespace tolvan::router {

namespace {

constexpr std::uint8_t kVersion = 0;
constexpr std::uint8_t kReplyFlag = 128;
// Version, opcode, result code, seconds since the router's start: all a
// refusal needs to carry.
constexpr std::size_t kHeaderSize = 8;
constexpr std::size_t kAddressReplySize = 12;
constexpr std::size_t kMappingReplySize = 16;

// Reads `count` bytes from `at` as a big-endian number; bytes 0x01 0x02 give 258. The caller must
// have checked the length first.
std::uint32_t BigEndian(std::string_view bytes, std::size_t at, std::size_t count) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    }
    return value;
}

// Each byte is cast to unsigned first, so a byte of 200 prints as 200, not as a negative number.
std::string Dotted(std::string_view bytes, std::size_t at) {
    std::string text;
    for (std::size_t i = 0; i < 4; ++i) {
        if (i > 0) text += '.';
        text += std::to_string(static_cast<std::uint8_t>(bytes[at + i]));
    }
    return text;
}

}  // namespace

std::optional<NatPmpReply> ReadNatPmpReply(std::string_view datagram, NatPmpRequest request,
                                           std::uint16_t privatePort) {
    const auto opcode = static_cast<std::uint8_t>(request);
    // For Address (opcode 0) the second byte must be 128; for MapTcp (opcode 2) it must be 130.
    if (datagram.size() < kHeaderSize || static_cast<std::uint8_t>(datagram[0]) != kVersion ||
        static_cast<std::uint8_t>(datagram[1]) != kReplyFlag + opcode) {
        return std::nullopt;
    }
    NatPmpReply reply;
    reply.resultCode = static_cast<int>(BigEndian(datagram, 2, 2));
    // A refusal returns straight after the header, with the other fields at their defaults, since
    // the eight header bytes are all it carries.
    if (reply.resultCode != 0) return reply;
    if (request == NatPmpRequest::Address) {
        if (datagram.size() < kAddressReplySize) return std::nullopt;
        reply.externalAddress = Dotted(datagram, 8);
        return reply;
    }
    if (datagram.size() < kMappingReplySize) return std::nullopt;
    reply.privatePort = static_cast<std::uint16_t>(BigEndian(datagram, 8, 2));
    // A mapping reply for another inside port answers some other request, so it is not taken as
    // the answer.
    if (reply.privatePort != privatePort) return std::nullopt;
    reply.publicPort = static_cast<std::uint16_t>(BigEndian(datagram, 10, 2));
    reply.lifetime = BigEndian(datagram, 12, 4);
    return reply;
}

}  // namespace tolvan::router
