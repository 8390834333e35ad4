// How long the mapper waits for routers and how long its mappings last. The
// defaults are the program's; tests and the timing tool shorten them.
#pragma once

#include <chrono>

namespace tolvan::router {

struct MappingTimes {
    // UPnP discovery listens this long for routers on the local network.
    std::chrono::milliseconds discovery{2000};
    // After the discovery, a NAT-PMP answer is awaited this much longer.
    std::chrono::milliseconds natPmpWait{1000};
    // Mappings and pinholes are asked for this long and renewed at half time.
    std::chrono::seconds lease{3600};
    // On quitting, the removal of the mapping is awaited no longer than this.
    std::chrono::milliseconds quitWait{900};
};

}  // namespace tolvan::router
