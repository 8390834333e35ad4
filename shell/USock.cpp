#include "shell/USock.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <QHostAddress>
#include <QNetworkInterface>
#include <QStringList>

namespace tolvan {
namespace {

QString Dotted(const sockaddr* address) {
    const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(address);
    char text[INET_ADDRSTRLEN] = {};
    if (!inet_ntop(AF_INET, &ipv4->sin_addr, text, sizeof text)) return {};
    return QString::fromLatin1(text);
}

}  // namespace

LocalAddresses GetLocalAddresses() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return {QString(), true};
    QStringList addresses;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (entry->ifa_addr && entry->ifa_addr->sa_family == AF_INET)
            addresses.append(Dotted(entry->ifa_addr));
    }
    freeifaddrs(list);
    // Then the IPv6 addresses another computer can reach: global and
    // unique-local ones, not link-local or loopback.
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        if (address.protocol() == QAbstractSocket::IPv6Protocol && address.isGlobal())
            addresses.append(address.toString());
    }
    return {addresses.join(QLatin1Char('\r')), false};
}

QString AddressesForDisplay(const QString& text) {
    QString shown = text;
    return shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

}  // namespace tolvan
