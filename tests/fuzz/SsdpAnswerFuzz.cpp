// Reads any bytes as an SSDP answer, as the gateway search does, and the
// location it names as the URL the description is then fetched from. A URL
// taken goes into a request line as it stands, so its parts hold no blank and
// no control byte, and its port is a number.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "net/router/HttpUrl.h"
#include "net/router/SsdpSearch.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

using tolvan::fuzz::Require;

bool Printable(std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= ' ' || byte == 0x7f) return false;
    }
    return true;
}

bool Decimal(std::string_view text) {
    if (text.empty()) return false;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view datagram(reinterpret_cast<const char*>(data), size);
    const auto location = tolvan::router::AnswerLocation(datagram);
    if (!location) return 0;
    const auto url = tolvan::router::ParseHttpUrl(*location);
    if (!url) return 0;
    Require(!url->path.empty() && url->path.front() == '/', "a path not from the root");
    Require(Printable(url->path), "a blank or control byte in the path");
    Require(Printable(url->authority), "a blank or control byte in the Host header");
    Require(Decimal(url->port), "a port that is not a number");
    Require(!url->address.empty(), "no address to connect to");
    return 0;
}
