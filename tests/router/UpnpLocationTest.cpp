// Where a UPnP device says its description and control points are: what is
// taken from a search answer and from a URL, and what is refused.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "net/router/HttpUrl.h"
#include "net/router/SsdpSearch.h"

namespace tolvan::router {
namespace {

TEST(UpnpLocation, ASearchAnswerNamesItsTargetAndLocation) {
    const std::string answer =
        "HTTP/1.1 200 OK\r\nCACHE-CONTROL: max-age=120\r\n"
        "ST: urn:schemas-upnp-org:device:InternetGatewayDevice:1\r\n"
        "USN: uuid:1::urn:schemas-upnp-org:device:InternetGatewayDevice:1\r\nEXT:\r\n"
        "LOCATION: http://192.168.77.1:5000/rootDesc.xml\r\n\r\n";
    EXPECT_EQ(AnswerLocation(answer), "http://192.168.77.1:5000/rootDesc.xml");
    EXPECT_EQ(AnswerLocation("HTTP/1.1 200 OK\nst: x\nlocation:  http://10.0.0.1/d.xml \n"),
              "http://10.0.0.1/d.xml");
    EXPECT_FALSE(AnswerLocation("HTTP/1.1 200 OK\r\nLOCATION: http://10.0.0.1/d.xml\r\n\r\n"))
        << "no search target";
    EXPECT_FALSE(AnswerLocation("HTTP/1.1 200 OK\r\nST: x\r\n\r\n")) << "no location";
    EXPECT_FALSE(AnswerLocation("ST: x\r\nLOCATION: http://10.0.0.1/" + std::string(600, 'a')))
        << "a location longer than any description's";
}

struct UrlCase {
    const char* url;
    const char* address;
    const char* port;
    const char* authority;
    const char* path;
};

TEST(UpnpLocation, AUrlIsTakenApartForItsExchange) {
    const UrlCase cases[] = {
        {"http://192.168.77.1:5000/rootDesc.xml", "192.168.77.1", "5000", "192.168.77.1:5000",
         "/rootDesc.xml"},
        {"http://192.168.1.1/ctl/IPConn", "192.168.1.1", "80", "192.168.1.1", "/ctl/IPConn"},
        {"HTTP://10.0.0.1:49152", "10.0.0.1", "49152", "10.0.0.1:49152", "/"},
        {"http://[2001:db8::1]:5000/d", "2001:db8::1", "5000", "[2001:db8::1]:5000", "/d"},
        {"http://[fe80::1%25h0]:5000/d", "fe80::1%h0", "5000", "[fe80::1%25h0]:5000", "/d"},
    };
    for (const UrlCase& c : cases) {
        const std::optional<HttpUrl> url = ParseHttpUrl(c.url);
        ASSERT_TRUE(url) << c.url;
        EXPECT_EQ(url->address, c.address) << c.url;
        EXPECT_EQ(url->port, c.port) << c.url;
        EXPECT_EQ(url->authority, c.authority) << c.url;
        EXPECT_EQ(url->path, c.path) << c.url;
    }
}

TEST(UpnpLocation, AUrlThatIsNotARoutersOwnIsRefused) {
    for (const char* url : {
             "https://192.168.1.1/d.xml",
             "http://router.lan:5000/d.xml",  // a name would have to be looked up
             "http://192.168.1.1:99999/d.xml",
             "http://192.168.1.1:/d.xml",
             "http://192.168.1.1/a b",
             "http://192.168.1.1/a\r\nHost: x",
             "http://[fe80::1/d.xml",
             "http://[fe80::1%25h0/x]/d.xml",
             "http://",
         }) {
        EXPECT_FALSE(ParseHttpUrl(url)) << url;
    }
}

}  // namespace
}  // namespace tolvan::router
