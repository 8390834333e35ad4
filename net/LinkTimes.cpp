#include "net/LinkTimes.h"

#include <charconv>
#include <optional>

namespace tolvan {
namespace {

std::optional<int> Positive(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value <= 0) return std::nullopt;
    return value;
}

void Apply(LinkTimes& times, std::string_view name, int value) {
    using std::chrono::milliseconds;
    using std::chrono::seconds;
    if (name == "beat") times.beatEvery = milliseconds(value);
    if (name == "silence") times.silenceLimit = milliseconds(value);
    if (name == "connect") times.connectTimeout = milliseconds(value);
    if (name == "idle") times.keepAlive.idle = seconds(value);
    if (name == "interval") times.keepAlive.interval = seconds(value);
    if (name == "count") times.keepAlive.count = value;
    if (name == "unacked") times.keepAlive.unacknowledged = milliseconds(value);
}

}  // namespace

LinkTimes LinkTimesFrom(std::string_view list) {
    LinkTimes times;
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        const std::string_view item = list.substr(0, comma);
        const std::size_t equals = item.find('=');
        if (equals != std::string_view::npos) {
            if (std::optional<int> value = Positive(item.substr(equals + 1)))
                Apply(times, item.substr(0, equals), *value);
        }
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return times;
}

}  // namespace tolvan
