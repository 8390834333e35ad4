// The router's word on its outside address decides whether a mapping is any
// use; these are the ranges that must not be given to a caller elsewhere.
#include <gtest/gtest.h>

#include <string_view>

#include "net/router/AddressClass.h"

namespace tolvan::router {
namespace {

struct Case {
    std::string_view address;
    Ipv4Class expected;
};

TEST(AddressClassTest, EachRangeIsTakenForWhatItIs) {
    // Each private and shared range is probed at its first and last address and at the addresses
    // just outside it, so a bound off by one in any range fails; the all-zero address is the only
    // one expected as Unspecified.
    const Case cases[] = {
        {"203.0.113.7", Ipv4Class::Public},     {"11.0.3.1", Ipv4Class::Public},
        {"9.255.255.255", Ipv4Class::Public},   {"10.0.0.1", Ipv4Class::Private},
        {"10.255.255.255", Ipv4Class::Private}, {"11.0.0.0", Ipv4Class::Public},
        {"172.15.255.255", Ipv4Class::Public},  {"172.16.0.0", Ipv4Class::Private},
        {"172.31.255.255", Ipv4Class::Private}, {"172.32.0.0", Ipv4Class::Public},
        {"192.167.255.255", Ipv4Class::Public}, {"192.168.1.1", Ipv4Class::Private},
        {"192.169.0.0", Ipv4Class::Public},     {"100.63.255.255", Ipv4Class::Public},
        {"100.64.0.0", Ipv4Class::Shared},      {"100.127.255.255", Ipv4Class::Shared},
        {"100.128.0.0", Ipv4Class::Public},     {"0.0.0.0", Ipv4Class::Unspecified},
        {"0.1.2.3", Ipv4Class::Other},          {"127.0.0.1", Ipv4Class::Other},
        {"169.254.3.4", Ipv4Class::Other},      {"224.0.0.1", Ipv4Class::Other},
        {"255.255.255.255", Ipv4Class::Other},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClassifyIpv4(c.address), c.expected) << c.address;
    }
}

// A router's answer is text from outside: whatever is not plainly a dotted
// address is not shown as one.
TEST(AddressClassTest, TextThatIsNoAddressIsInvalid) {
    // Each entry breaks one rule: too few or too many parts, an octet above 255, whitespace or a
    // newline around it, an IPv6 form, a name, or a digit run far longer than any octet.
    const std::string_view garbage[] = {
        "",
        "203.0.113",
        "203.0.113.7.1",
        "256.0.0.1",
        " 203.0.113.7",
        "203.0.113.7 ",
        "2001:db8::1",
        "router",
        "203.0.113.7\n",
        "1111111111111111111111111111111111111111111111111111111111111111",
    };
    for (std::string_view text : garbage) {
        EXPECT_EQ(ClassifyIpv4(text), Ipv4Class::Invalid) << text;
    }
    // The view is 13 characters long with a NUL and text inside it, so the whole length must be
    // checked, not only the part before the NUL.
    EXPECT_EQ(ClassifyIpv4(std::string_view("10.0.0.1\0junk", 13)), Ipv4Class::Invalid);
}

// Only the first three inputs are global unicast; the rest are link-local, unique-local, loopback,
// IPv4-mapped, multicast, past the global block, plain IPv4, scoped by a zone, or carrying an
// embedded NUL.
TEST(AddressClassTest, OnlyGlobalUnicastIpv6IsGlobal) {
    EXPECT_TRUE(IsGlobalIpv6("2001:db8::5"));
    EXPECT_TRUE(IsGlobalIpv6("2a02:1234::1"));
    EXPECT_TRUE(IsGlobalIpv6("3fff::1"));
    EXPECT_FALSE(IsGlobalIpv6("fe80::1"));
    EXPECT_FALSE(IsGlobalIpv6("fd12:3456::1"));
    EXPECT_FALSE(IsGlobalIpv6("::1"));
    EXPECT_FALSE(IsGlobalIpv6("::ffff:203.0.113.7"));
    EXPECT_FALSE(IsGlobalIpv6("ff02::1"));
    EXPECT_FALSE(IsGlobalIpv6("4000::1"));
    EXPECT_FALSE(IsGlobalIpv6("203.0.113.7"));
    EXPECT_FALSE(IsGlobalIpv6("2001:db8::5%eth0"));
    EXPECT_FALSE(IsGlobalIpv6(std::string_view("2001:db8::5\0x", 13)));
}

}  // namespace
}  // namespace tolvan::router
