#include "shell/USock.h"

#include <QHostAddress>
#include <QNetworkInterface>
#include <QStringList>

namespace tolvan {

LocalAddresses GetLocalAddresses() {
    // Every system has at least the loopback interface: none at all means the list could
    // not be had.
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    QStringList addresses;
    QStringList v6;
    for (const QNetworkInterface& interface : interfaces) {
        for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
            const QHostAddress address = entry.ip();
            if (address.protocol() == QAbstractSocket::IPv4Protocol)
                addresses.append(address.toString());
            // The IPv6 addresses another computer can reach: global and
            // unique-local ones, not link-local or loopback.
            else if (address.protocol() == QAbstractSocket::IPv6Protocol && address.isGlobal())
                v6.append(address.toString());
        }
    }
    addresses.append(v6);
    return {addresses.join(QLatin1Char('\r')), interfaces.isEmpty()};
}

QString AddressesForDisplay(const QString& text) {
    QString shown = text;
    return shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

}  // namespace tolvan
