// What the player reads about the router, word for word, and where.
#include <gtest/gtest.h>

#include <string>

#include "net/router/MappingOutcome.h"

namespace tolvan::router {
namespace {

using Kind = MappingOutcome::Kind;

// Builds an outcome on port 2003 with the given external and IPv6 addresses, left empty when not
// given.
MappingOutcome Outcome(Kind kind, std::string external = {}, std::string ipv6 = {}) {
    MappingOutcome outcome;
    outcome.kind = kind;
    outcome.port = 2003;
    outcome.externalAddress = std::move(external);
    outcome.ipv6Address = std::move(ipv6);
    return outcome;
}

struct Case {
    MappingOutcome outcome;
    std::string text;
    // Whether ShowsInStatusLine must accept this outcome.
    bool statusLine;
};

TEST(MappingOutcomeTest, EachOutcomeHasItsSentenceAndPlace) {
    // The error code is set only on the refused outcome, and its sentence must show it.
    MappingOutcome refused = Outcome(Kind::Refused);
    refused.errorCode = 606;
    MappingOutcome otherPort = Outcome(Kind::Mapped, "198.18.0.9");
    otherPort.port = 2004;
    // Texts must match character for character, so the port, error code and addresses appear
    // exactly as set; BehindOtherNat has three sentences, depending on which addresses are set.
    const Case cases[] = {
        {Outcome(Kind::Mapped, "203.0.113.7"), "路由器已開放連接埠 2003，外部地址 203.0.113.7",
         true},
        {otherPort, "路由器已開放連接埠 2004，外部地址 198.18.0.9", true},
        {Outcome(Kind::Conflict), "路由器的連接埠 2003 已轉到另一台電腦", true},
        {Outcome(Kind::NoRouter), "找不到可自動開放連接埠的路由器（UPnP/NAT-PMP）", false},
        {Outcome(Kind::Abandoned), "路由器的 UPnP 回應過長或太慢，已放棄自動開放連接埠 2003",
         false},
        {Outcome(Kind::PinholeOpened, {}, "2001:db8::5"),
         "路由器已為 IPv6 地址 2001:db8::5 開放連接埠 2003", true},
        {refused, "路由器拒絕開放連接埠 2003（錯誤 606）", true},
        {Outcome(Kind::Removed), "路由器已關閉連接埠 2003", false},
        {Outcome(Kind::BehindOtherNat, "100.64.0.1"),
         "路由器的外部地址 100.64.0.1 不是公開地址，其他地方的電腦無法直接連到這台電腦", true},
        {Outcome(Kind::BehindOtherNat),
         "路由器沒有公開的外部地址，其他地方的電腦無法直接連到這台電腦", true},
        {Outcome(Kind::BehindOtherNat, "192.168.1.1", "2001:db8::5"),
         "路由器的外部地址 192.168.1.1 不是公開地址，其他地方的電腦無法直接連到這台電腦"
         "；對方若有 IPv6，可改用本機的 IPv6 地址 2001:db8::5",
         true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OutcomeText(c.outcome), c.text);
        EXPECT_EQ(ShowsInStatusLine(c.outcome), c.statusLine) << c.text;
    }
}

// Only a mapping in place is an address to give; a double NAT claims none.
TEST(MappingOutcomeTest, OnlyAnOpenPortIsReachable) {
    EXPECT_TRUE(IsReachable(Outcome(Kind::Mapped, "203.0.113.7")));
    EXPECT_TRUE(IsReachable(Outcome(Kind::PinholeOpened, {}, "2001:db8::5")));
    // Each of these kinds gets an external address, so an address alone must not make an outcome
    // reachable; the message prints the outcome's sentence to name the kind that failed.
    for (Kind kind : {Kind::Conflict, Kind::BehindOtherNat, Kind::Refused, Kind::NoRouter,
                      Kind::Abandoned, Kind::Removed}) {
        EXPECT_FALSE(IsReachable(Outcome(kind, "100.64.0.1"))) << OutcomeText(Outcome(kind));
    }
}

}  // namespace
}  // namespace tolvan::router
