/*
 * Finds this machine's reachable IPv6 address by walking each interface that is up and keeping
 * only addresses IsGlobalIpv6 accepts. A permanent one is returned at once; the first temporary
 * one found is held as the fallback.
 */
#include "net/router/GlobalIpv6.h"

#include <QNetworkInterface>

#include "net/router/AddressClass.h"

namespace tolvan::router {

QString GlobalIpv6Address() {
    QString temporary;
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        if (!interface.flags().testFlag(QNetworkInterface::IsUp)) continue;
        for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
            const QHostAddress& address = entry.ip();
            if (address.protocol() != QAbstractSocket::IPv6Protocol) continue;
            const QString text = address.toString();
            if (!IsGlobalIpv6(text.toStdString())) continue;
            if (!entry.isTemporary()) return text;
            // Only the first temporary address is kept, so later ones never replace it; an empty
            // result means none passed the checks.
            if (temporary.isEmpty()) temporary = text;
        }
    }
    return temporary;
}

}  // namespace tolvan::router
