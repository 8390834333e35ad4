// Parses any bytes as a router's device description the way the gateway
// search does (miniupnpc's parserootdesc into IGDdatas, then the control URLs
// made from it and the description's own address), and reads what the
// program reads of them. The first line is the address the router gave in
// its search answer; the rest is the description.
#include <miniupnpc/igd_desc_parse.h>
#include <miniupnpc/miniupnpc.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "tests/fuzz/FuzzCheck.h"

namespace {

using tolvan::fuzz::Require;

// Search answers carry a line of a few hundred bytes at most.
constexpr std::size_t kMostAddress = 512;

void CheckText(const char* text, std::size_t capacity) {
    Require(std::memchr(text, '\0', capacity) != nullptr, "a parsed field is terminated");
}

void CheckService(const IGDdatas_service& service) {
    CheckText(service.controlurl, sizeof service.controlurl);
    CheckText(service.eventsuburl, sizeof service.eventsuburl);
    CheckText(service.scpdurl, sizeof service.scpdurl);
    CheckText(service.servicetype, sizeof service.servicetype);
}

// What UpnpGateway reads: the control URLs and service types it calls with.
void CheckUrl(const char* url) {
    if (url != nullptr)
        Require(std::strlen(url) < 4 * MINIUPNPC_URL_MAXSIZE + kMostAddress, "a URL is bounded");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = input.find('\n');
    if (newline == std::string_view::npos || newline > kMostAddress) return 0;
    const std::string address(input.substr(0, newline));
    // The description in a buffer of its own size, so that a read past it is seen.
    const std::string_view description = input.substr(newline + 1);
    const auto bytes = std::make_unique<char[]>(description.size());
    std::memcpy(bytes.get(), description.data(), description.size());

    const auto igd = std::make_unique<IGDdatas>();
    std::memset(igd.get(), 0, sizeof(IGDdatas));
    parserootdesc(bytes.get(), static_cast<int>(description.size()), igd.get());
    CheckText(igd->cureltname, sizeof igd->cureltname);
    CheckText(igd->urlbase, sizeof igd->urlbase);
    CheckText(igd->presentationurl, sizeof igd->presentationurl);
    for (const IGDdatas_service* s :
         {&igd->CIF, &igd->first, &igd->second, &igd->IPv6FC, &igd->tmp})
        CheckService(*s);

    const auto urls = std::make_unique<UPNPUrls>();
    std::memset(urls.get(), 0, sizeof(UPNPUrls));
    GetUPNPUrls(urls.get(), igd.get(), address.c_str(), 0);
    for (const char* url : {urls->controlURL, urls->ipcondescURL, urls->controlURL_CIF,
                            urls->controlURL_6FC, urls->rootdescURL})
        CheckUrl(url);
    FreeUPNPUrls(urls.get());
    return 0;
}
