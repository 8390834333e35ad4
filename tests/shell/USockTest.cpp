#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>

#include "shell/USock.h"

namespace tolvan {
namespace {

// The system's own list, from iproute2: one "inet A.B.C.D/len" per address,
// in interface order.
QStringList AddressesFromIp(bool* ok) {
    *ok = false;
    const QString ip = QStandardPaths::findExecutable(QStringLiteral("ip"));
    if (ip.isEmpty()) return {};
    QProcess process;
    process.start(ip, {"-o", "-4", "addr", "show"});
    if (!process.waitForFinished() || process.exitCode() != 0) return {};
    QStringList addresses;
    const QRegularExpression inet(QStringLiteral(R"(\binet (\d+\.\d+\.\d+\.\d+)/)"));
    for (const QString& line : QString::fromLatin1(process.readAllStandardOutput()).split('\n')) {
        const QRegularExpressionMatch match = inet.match(line);
        if (match.hasMatch()) addresses.append(match.captured(1));
    }
    *ok = true;
    return addresses;
}

TEST(USockTest, ListsEveryIpv4AddressInTheSystemsOrderJoinedByCr) {
    bool ok = false;
    const QStringList expected = AddressesFromIp(&ok);
    if (!ok) GTEST_SKIP() << "iproute2's ip is not installed";
    const LocalAddresses local = GetLocalAddresses();
    EXPECT_FALSE(local.failed);
    EXPECT_EQ(local.text.toStdString(), expected.join('\r').toStdString());
    EXPECT_TRUE(expected.contains(QStringLiteral("127.0.0.1"))) << "loopback is listed";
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
