// The computer's addresses, for a player to tell the other player which one
// to connect to.
#pragma once

#include <QString>

namespace tolvan {

struct LocalAddresses {
    QString text;         // addresses joined by CR: IPv4 in the system's order, then IPv6
    bool failed = false;  // the interface list could not be asked for at all
};

// Every IPv4 address of every interface, loopback included, then the global
// and unique-local IPv6 ones.
LocalAddresses GetLocalAddresses();

// The address text as a message box shows it: one address per line.
QString AddressesForDisplay(const QString& text);

}  // namespace tolvan
