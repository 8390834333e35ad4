#include "shell/USock.h"

#include <QNetworkInterface>
#include <QStringList>

namespace tolvan {

LocalAddresses GetLocalAddresses() {
    // Every system has at least the loopback interface: none at all means the list could
    // not be had.
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    QStringList addresses;
    for (const QNetworkInterface& interface : interfaces) {
        for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
                addresses.append(entry.ip().toString());
        }
    }
    return {addresses.join(QLatin1Char('\r')), interfaces.isEmpty()};
}

QString AddressesForDisplay(const QString& text) {
    QString shown = text;
    return shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

}  // namespace tolvan
