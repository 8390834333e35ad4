#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>

#include "shell/USock.h"

namespace tolvan {
namespace {

// The system's own list, from iproute2: one "inet A.B.C.D/len" (or "inet6
// X:Y::Z/len") per address, in interface order. `family` is "-4", or "-6"
// with scope global, which takes in unique-local addresses and leaves out
// link-local and loopback ones.
QStringList AddressesFromIp(const char* family, bool* ok) {
    *ok = false;
    const QString ip = QStandardPaths::findExecutable(QStringLiteral("ip"));
    if (ip.isEmpty()) return {};
    QStringList args{"-o", family, "addr", "show"};
    if (QByteArray(family) == "-6")
        args << "scope"
             << "global";
    QProcess process;
    process.start(ip, args);
    if (!process.waitForFinished() || process.exitCode() != 0) return {};
    QStringList addresses;
    const QRegularExpression inet(QStringLiteral(R"(\binet6? ([0-9a-f.:]+)/)"));
    for (const QString& line : QString::fromLatin1(process.readAllStandardOutput()).split('\n')) {
        const QRegularExpressionMatch match = inet.match(line);
        if (match.hasMatch()) addresses.append(match.captured(1));
    }
    *ok = true;
    return addresses;
}

TEST(USockTest, ListsEveryIpv4AddressInTheSystemsOrderThenTheReachableIpv6Ones) {
    bool ok4 = false;
    bool ok6 = false;
    const QStringList ipv4 = AddressesFromIp("-4", &ok4);
    QStringList ipv6 = AddressesFromIp("-6", &ok6);
    if (!ok4 || !ok6) GTEST_SKIP() << "iproute2's ip is not installed";
    const LocalAddresses local = GetLocalAddresses();
    EXPECT_FALSE(local.failed);
    const QStringList listed = local.text.split('\r');
    ASSERT_EQ(listed.size(), ipv4.size() + ipv6.size()) << local.text.toStdString();
    EXPECT_EQ(listed.mid(0, ipv4.size()).join('\r').toStdString(), ipv4.join('\r').toStdString());
    QStringList listed6 = listed.mid(ipv4.size());
    listed6.sort();
    ipv6.sort();
    EXPECT_EQ(listed6.join(' ').toStdString(), ipv6.join(' ').toStdString());
    EXPECT_TRUE(ipv4.contains(QStringLiteral("127.0.0.1"))) << "loopback is listed";
    EXPECT_FALSE(listed.contains(QStringLiteral("::1"))) << "IPv6 loopback is not";
}

TEST(USockTest, TextHasNoLineFeedAndNoTrailingCr) {
    const QString text = GetLocalAddresses().text;
    EXPECT_FALSE(text.contains('\n'));
    EXPECT_FALSE(text.endsWith('\r'));
    EXPECT_FALSE(text.startsWith('\r'));
}

TEST(USockTest, MessageBoxShowsOneAddressPerLine) {
    EXPECT_EQ(AddressesForDisplay(QStringLiteral("127.0.0.1\r192.168.1.20\r10.0.0.7")),
              QStringLiteral("127.0.0.1\n192.168.1.20\n10.0.0.7"));
    EXPECT_EQ(AddressesForDisplay(QString()), QString());
}

}  // namespace
}  // namespace tolvan
