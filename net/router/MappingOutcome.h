// What asking the router for the port came to, and how the player is told.
// Plain data: the mapper reports these across threads, the window shows
// their text in the status line and the event log.
#pragma once

#include <cstdint>
#include <string>

namespace tolvan::router {

enum class RouterProtocol { None, Upnp, NatPmp };

struct MappingOutcome {
    enum class Kind {
        Mapped,          // the port is open; externalAddress is what to give
        PinholeOpened,   // the router lets IPv6 callers through to ipv6Address
        Conflict,        // the router forwards the port to another computer already
        BehindOtherNat,  // the router's own outside address is not public
        Refused,         // the router said no for another reason (errorCode)
        NoRouter,        // nothing answered UPnP or NAT-PMP
        Abandoned,       // a UPnP device's answer ran past its cap or its time
        Removed,         // the mapping made earlier is gone again
    };
    Kind kind = Kind::NoRouter;
    std::uint16_t port = 0;
    RouterProtocol via = RouterProtocol::None;
    std::string externalAddress;  // as the router reported it, already checked
    std::string ipv6Address;      // this machine's global IPv6 address, if any
    int errorCode = 0;            // the router's error code with Refused
    bool permanent = false;       // the router took only a lease without end

    bool operator==(const MappingOutcome&) const = default;
};

// The sentence for the event log (UTF-8, in the player's language).
std::string OutcomeText(const MappingOutcome& outcome);
// A short ASCII word for the kind ("mapped", "no-router"...), for tools' output.
const char* KindName(MappingOutcome::Kind kind);

// False for what only the event log records: no router found or one given
// up on (the game on the local network goes on as before) and a mapping
// removed.
bool ShowsInStatusLine(const MappingOutcome& outcome);

// A mapping is in place that the outside can reach through.
bool IsReachable(const MappingOutcome& outcome);

}  // namespace tolvan::router
