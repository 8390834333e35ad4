#include "shell/AddressOrder.h"

#include <algorithm>

namespace tolvan {
namespace {

int Reach(const QHostAddress& address) {
    if (address.isLoopback()) return 4;
    if (address.isLinkLocal()) return 3;
    if (address.protocol() == QAbstractSocket::IPv4Protocol) return 0;
    if (address.isUniqueLocalUnicast()) return 2;
    return 1;
}

}  // namespace

QList<QHostAddress> ReachableFirst(QList<QHostAddress> addresses) {
    std::stable_sort(
        addresses.begin(), addresses.end(),
        [](const QHostAddress& a, const QHostAddress& b) { return Reach(a) < Reach(b); });
    return addresses;
}

}  // namespace tolvan
