// Feeds any bytes to the HTTP reply reader the router code reads its
// description and SOAP answers with, cut into pieces as a connection would
// deliver them (the first byte says how long). Whatever arrives, the reader
// keeps no more than its caps, and a reply it calls whole stays within them.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "net/router/HttpReplyReader.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

using tolvan::fuzz::Require;
using tolvan::router::HttpReplyReader;

// Small caps, so that the fuzzer reaches them.
constexpr std::size_t kMaxBody = 1024;
constexpr std::size_t kMaxHead = 512;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t piece = data[0] % 64 + 1;
    std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    HttpReplyReader reader(kMaxBody, kMaxHead);
    HttpReplyReader::State state = HttpReplyReader::State::Reading;
    while (!bytes.empty() && state == HttpReplyReader::State::Reading) {
        const std::size_t take = std::min(piece, bytes.size());
        state = reader.Feed(bytes.substr(0, take));
        bytes.remove_prefix(take);
        Require(reader.Body().size() <= kMaxBody, "the body grew past its cap");
    }
    if (state == HttpReplyReader::State::Reading) state = reader.Close();
    Require(reader.Body().size() <= kMaxBody, "the body grew past its cap at the close");
    if (state == HttpReplyReader::State::Done)
        Require(reader.Status() >= 100 && reader.Status() <= 999, "a whole reply without a status");
    return 0;
}
