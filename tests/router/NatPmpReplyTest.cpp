// Which NAT-PMP datagrams answer which request. Anything that is not the
// answer is passed over; the live counterpart (a responder that sends these
// before the right reply) is the natpmp_mismatched router scenario.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "net/router/NatPmpReply.h"

namespace tolvan::router {
namespace {

std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (int value : values) bytes += static_cast<char>(value);
    return bytes;
}

// Version, opcode, result, seconds since the router started (1000).
std::string Head(int version, int opcode, int result) {
    return Bytes({version, opcode, result >> 8, result & 0xff, 0, 0, 0x03, 0xe8});
}

const std::string kAddress = Head(0, 128, 0) + Bytes({11, 0, 3, 1});
// Inside 2003 (0x07d3), outside 2003, an hour (0x0e10).
const std::string kMapping = Head(0, 130, 0) + Bytes({0x07, 0xd3, 0x07, 0xd3, 0, 0, 0x0e, 0x10});

struct Case {
    const char* name;
    std::string datagram;
    NatPmpRequest request;
    bool answers;
    int resultCode = 0;
};

TEST(NatPmpReply, OnlyTheAnswerToTheRequestIsTaken) {
    const Case cases[] = {
        {"the address", kAddress, NatPmpRequest::Address, true},
        {"the mapping", kMapping, NatPmpRequest::MapTcp, true},
        {"a mapping for the address", kMapping, NatPmpRequest::Address, false},
        {"the address for a mapping", kAddress + Bytes({0, 0, 0, 0}), NatPmpRequest::MapTcp, false},
        {"a UDP mapping for a TCP one", Head(0, 129, 0) + kMapping.substr(8), NatPmpRequest::MapTcp,
         false},
        {"a request, not a reply", Bytes({0, 0}) + kAddress.substr(2), NatPmpRequest::Address,
         false},
        {"two bytes", Bytes({0, 128}), NatPmpRequest::Address, false},
        {"an address cut short", kAddress.substr(0, 11), NatPmpRequest::Address, false},
        {"a mapping cut short", kMapping.substr(0, 15), NatPmpRequest::MapTcp, false},
        {"version 1", Head(1, 128, 0) + kAddress.substr(8), NatPmpRequest::Address, false},
        {"version 2 (PCP)", Head(2, 130, 0) + kMapping.substr(8), NatPmpRequest::MapTcp, false},
        {"another inside port", Head(0, 130, 0) + Bytes({0x07, 0xd4, 0x07, 0xd3, 0, 0, 0x0e, 0x10}),
         NatPmpRequest::MapTcp, false},
        {"a refusal of the address", Head(0, 128, 3), NatPmpRequest::Address, true, 3},
        {"a refusal of the mapping", Head(0, 130, 2), NatPmpRequest::MapTcp, true, 2},
        {"a refusal of another request", Head(0, 128, 2), NatPmpRequest::MapTcp, false},
        {"a refusal cut short", Head(0, 130, 2).substr(0, 7), NatPmpRequest::MapTcp, false},
    };
    for (const Case& c : cases) {
        const std::optional<NatPmpReply> reply = ReadNatPmpReply(c.datagram, c.request, 2003);
        ASSERT_EQ(reply.has_value(), c.answers) << c.name;
        if (reply) {
            EXPECT_EQ(reply->resultCode, c.resultCode) << c.name;
        }
    }
}

TEST(NatPmpReply, TheAnswersCarryTheirFields) {
    const std::optional<NatPmpReply> address = ReadNatPmpReply(kAddress, NatPmpRequest::Address, 0);
    ASSERT_TRUE(address);
    EXPECT_EQ(address->externalAddress, "11.0.3.1");
    const std::optional<NatPmpReply> mapping =
        ReadNatPmpReply(kMapping, NatPmpRequest::MapTcp, 2003);
    ASSERT_TRUE(mapping);
    EXPECT_EQ(mapping->privatePort, 2003);
    EXPECT_EQ(mapping->publicPort, 2003);
    EXPECT_EQ(mapping->lifetime, 3600u);
}

}  // namespace
}  // namespace tolvan::router
