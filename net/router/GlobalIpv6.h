// This machine's IPv6 address that callers anywhere can reach, if it has one.
#pragma once

#include <QString>

namespace tolvan::router {

// A global address of an interface that is up, a permanent one before a
// temporary (privacy) one; empty when there is none.
QString GlobalIpv6Address();

}  // namespace tolvan::router
