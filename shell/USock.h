// The computer's IPv4 addresses, for a player to tell the other player which
// one to connect to.
#pragma once

#include <QString>

namespace tolvan {

struct LocalAddresses {
    QString text;         // dotted addresses in the system's order, joined by CR
    bool failed = false;  // the interface list could not be asked for at all
};

// Every IPv4 address of every interface, loopback included.
LocalAddresses GetLocalAddresses();

// The address text as a message box shows it: one address per line.
QString AddressesForDisplay(const QString& text);

}  // namespace tolvan
