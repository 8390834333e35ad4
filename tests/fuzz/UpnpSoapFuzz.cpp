// Parses any bytes as the body of a router's SOAP answer the way miniupnpc's
// commands do (ParseNameValue), and looks up the values the program's calls
// read: the outside address, a pinhole's id, the connection state and the
// router's error code.
#include <miniupnpc/upnpreplyparse.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "tests/fuzz/FuzzCheck.h"

namespace {

using tolvan::fuzz::Require;

constexpr const char* kReadNames[] = {"NewExternalIPAddress",   "UniqueID",  "NewConnectionStatus",
                                      "NewLastConnectionError", "NewUptime", "errorCode"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The body in a buffer of its own size, so that a read past it is seen.
    const auto body = std::make_unique<char[]>(size);
    std::memcpy(body.get(), data, size);
    NameValueParserData parsed{};
    ParseNameValue(body.get(), static_cast<int>(size), &parsed);
    for (const char* name : kReadNames) {
        const char* value = GetValueFromNameValueList(&parsed, name);
        if (value != nullptr) {
            Require(std::memchr(value, '\0', sizeof(NameValue::value)) != nullptr,
                    "a value is terminated within its field");
        }
    }
    ClearNameValueList(&parsed);
    return 0;
}
