// The order in which 本機IP地址 lists this computer's addresses: those a
// friend elsewhere can dial first, those only this computer or its own
// network segment can use last.
#pragma once

#include <QHostAddress>
#include <QList>

namespace tolvan {

// IPv4 addresses (public or private) first, then global IPv6, then unique-local
// IPv6, then link-local ones, the loopback last; the system's order is kept
// within each kind.
QList<QHostAddress> ReachableFirst(QList<QHostAddress> addresses);

}  // namespace tolvan
