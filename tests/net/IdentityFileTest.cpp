// This copy's identity on disk: made once, private from its first moment,
// used again, and replaced when what is there cannot serve.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "net/IdentityFile.h"
#include "net/TlsIdentity.h"

namespace tolvan {
namespace {

mode_t Mode(const QString& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &info), 0);
    return info.st_mode & 07777;
}

QByteArray FingerprintOf(const std::optional<TlsIdentity>& identity) {
    return identity ? Fingerprint(identity->certificate) : QByteArray();
}

TEST(IdentityFileTest, IsMadeOncePrivateAndUsedAgain) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("identity.pem"));
    QString said = QStringLiteral("untouched");
    const auto first = LoadOrMakeIdentity(path, &said);
    ASSERT_TRUE(first);
    EXPECT_TRUE(said.isEmpty()) << "a first identity is nothing to tell";
    EXPECT_EQ(Mode(path), 0600u);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1)
        << "no temporary file left beside it";
    const auto again = LoadOrMakeIdentity(path, &said);
    EXPECT_EQ(FingerprintOf(again), FingerprintOf(first));
    EXPECT_TRUE(said.isEmpty());
    EXPECT_EQ(FingerprintOf(first).size(), 32);
}

TEST(IdentityFileTest, WhatCannotServeIsReplacedAndSaidSo) {
    const QByteArray valid = MakeIdentityPem();
    const QByteArray other = MakeIdentityPem();
    const qsizetype otherCert = other.indexOf("-----BEGIN CERTIFICATE");
    const struct {
        const char* name;
        QByteArray content;
        QFile::Permissions mode;
    } cases[] = {
        {"damaged", valid.left(valid.size() / 2), QFile::ReadOwner | QFile::WriteOwner},
        {"empty", "", QFile::ReadOwner | QFile::WriteOwner},
        {"another key's certificate",
         valid.left(valid.indexOf("-----BEGIN CERTIFICATE")) + other.mid(otherCert),
         QFile::ReadOwner | QFile::WriteOwner},
        {"binary junk", QByteArray(20000, '\xff'), QFile::ReadOwner | QFile::WriteOwner},
        {"readable by others", valid, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("identity.pem"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.content);
        file.close();
        ASSERT_TRUE(file.setPermissions(c.mode));
        QString said;
        const auto identity = LoadOrMakeIdentity(path, &said);
        ASSERT_TRUE(identity);
        EXPECT_TRUE(said.endsWith(QStringLiteral("，已建立新的身分"))) << said.toStdString();
        EXPECT_EQ(Mode(path), 0600u);
        EXPECT_EQ(FingerprintOf(LoadOrMakeIdentity(path, &said)), FingerprintOf(identity))
            << "the new one was kept";
    }
}

TEST(IdentityFileTest, AFolderInItsPlaceStillGivesAnIdentityForThisRun) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("identity.pem"));
    ASSERT_TRUE(QDir().mkpath(path));
    QString said;
    EXPECT_TRUE(LoadOrMakeIdentity(path, &said));
    EXPECT_TRUE(said.contains(QStringLiteral("無法保存新的身分"))) << said.toStdString();
    EXPECT_TRUE(QFileInfo(path).isDir()) << "left where it is";
}

TEST(TlsIdentityTest, EachIdentityIsNewAndItsCertificateIsItsKeys) {
    const auto a = IdentityFromPem(MakeIdentityPem());
    const auto b = IdentityFromPem(MakeIdentityPem());
    ASSERT_TRUE(a && b);
    EXPECT_NE(Fingerprint(a->certificate), Fingerprint(b->certificate));
    EXPECT_EQ(a->key.algorithm(), QSsl::Ec);
    EXPECT_TRUE(a->certificate.isSelfSigned());
}

}  // namespace
}  // namespace tolvan
