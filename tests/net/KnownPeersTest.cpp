// The list of peers paired with, on disk: a round trip, and files that are
// not what this copy writes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "net/KnownPeers.h"

namespace tolvan {
namespace {

QByteArray Fp(char c) {
    return QByteArray(32, c);
}

TEST(KnownPeersTest, RemembersRenamesAndForgetsAcrossLoads) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("known-peers"));
    KnownPeers peers(path);
    EXPECT_TRUE(peers.Load().isEmpty()) << "no file yet is no problem";
    QString why;
    ASSERT_TRUE(peers.Remember({Fp('a'), {}, QStringLiteral("192.0.2.7")}, &why));
    ASSERT_TRUE(peers.Remember(
        {Fp('\x05'), QStringLiteral("老王\t的\n電腦"), QStringLiteral("wang.example")}, &why));
    ASSERT_TRUE(peers.Rename(Fp('a'), QStringLiteral("阿明"), &why));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    KnownPeers again(path);
    EXPECT_TRUE(again.Load().isEmpty());
    ASSERT_EQ(again.All().size(), 2u);
    EXPECT_EQ(*again.Find(Fp('a')),
              (KnownPeer{Fp('a'), QStringLiteral("阿明"), QStringLiteral("192.0.2.7")}));
    EXPECT_EQ(again.Find(Fp('\x05'))->name, QStringLiteral("老王的電腦")) << "no tabs or line ends";
    // The same address with another certificate: the identity has changed.
    ASSERT_NE(again.Changed(Fp('c'), QStringLiteral("192.0.2.7")), nullptr);
    EXPECT_EQ(again.Changed(Fp('c'), QStringLiteral("192.0.2.7"))->name, QStringLiteral("阿明"));
    EXPECT_EQ(again.Changed(Fp('a'), QStringLiteral("192.0.2.7")), nullptr);
    EXPECT_EQ(again.Changed(Fp('c'), QStringLiteral("198.51.100.1")), nullptr);
    ASSERT_TRUE(again.Forget(Fp('a'), &why));
    KnownPeers third(path);
    third.Load();
    EXPECT_EQ(third.Find(Fp('a')), nullptr);
    EXPECT_NE(third.Find(Fp('\x05')), nullptr);
}

TEST(KnownPeersTest, AHostileFileGivesOnlyWellFormedPeersWithinTheBounds) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("known-peers"));
    QByteArray text;
    text += Fp('a').toHex() + "\t10.0.0.1\tgood\n";
    text += "not a peer at all\n";
    text += Fp('\x05').toHex().left(60) + "\t10.0.0.2\tshort fingerprint\n";
    text += "zz" + Fp('c').toHex().mid(2) + "\t10.0.0.3\tnot hex\n";
    text += Fp('a').toHex() + "\t10.0.0.9\ttwice\n";
    text += Fp('\x06').toHex() + "\t10.0.0.4\t" + QByteArray(5000, 'n') + "\n";
    text += QByteArray(3000, '\xff') + "\n";
    for (int i = 0; i < 400; ++i)
        text += QByteArray(32, static_cast<char>(i % 200 + 40)).toHex() + "\t1.1.1.1\tmany\n";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    KnownPeers peers(path);
    EXPECT_TRUE(peers.Load().isEmpty());
    EXPECT_LE(peers.All().size(), KnownPeers::kMaxPeers);
    ASSERT_NE(peers.Find(Fp('a')), nullptr);
    EXPECT_EQ(peers.Find(Fp('a'))->name, QStringLiteral("good")) << "the first one counts";
    EXPECT_EQ(peers.Find(Fp('\x05')), nullptr);
    ASSERT_NE(peers.Find(Fp('\x06')), nullptr);
    EXPECT_EQ(peers.Find(Fp('\x06'))->name.size(), KnownPeers::kMaxNameLength);

    const QString folder = dir.filePath(QStringLiteral("a-folder"));
    ASSERT_TRUE(QDir().mkpath(folder));
    KnownPeers notAFile(folder);
    EXPECT_FALSE(notAFile.Load().isEmpty()) << "said in the event log";
    EXPECT_TRUE(notAFile.All().empty());
}

}  // namespace
}  // namespace tolvan
