#include "net/IdentityFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "logs/PrivateFile.h"
#include "logs/RegularFile.h"

namespace tolvan {
namespace {

// A key and a certificate are well under this; more is not ours.
constexpr qint64 kMaxIdentityBytes = 16 * 1024;

// Why the file on disk cannot serve; empty when there is none to judge.
QString WhyNotUsable(const QString& path, std::optional<TlsIdentity>* identity) {
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) return {};
    if (!IsPrivateFile(path))
        return QCoreApplication::translate("tolvan::IdentityFile",
                                           "身分檔案不是本使用者專用的檔案");
    QByteArray pem;
    QString why;
    if (!ReadFileHead(path, kMaxIdentityBytes + 1, &pem, &why)) return why;
    if (pem.size() <= kMaxIdentityBytes) *identity = IdentityFromPem(pem);
    return *identity ? QString()
                     : QCoreApplication::translate("tolvan::IdentityFile", "身分檔案有誤");
}

}  // namespace

QString IdentityPath() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                           QStringLiteral("/Tolvan");
    QDir().mkpath(folder);
    return folder + QStringLiteral("/identity.pem");
}

std::optional<TlsIdentity> LoadOrMakeIdentity(const QString& path, QString* said) {
    std::optional<TlsIdentity> identity;
    const QString unusable = WhyNotUsable(path, &identity);
    if (identity) return identity;
    const QByteArray pem = MakeIdentityPem();
    identity = IdentityFromPem(pem);
    if (!identity) {
        if (said)
            *said =
                QCoreApplication::translate("tolvan::IdentityFile", "無法建立加密連線所需的身分");
        return std::nullopt;
    }
    QString why;
    const bool kept = WritePrivateFile(path, pem, &why);
    QString line;
    if (!unusable.isEmpty())
        line = unusable + QCoreApplication::translate("tolvan::IdentityFile", "，已建立新的身分");
    if (!kept) {
        if (!line.isEmpty()) line += QCoreApplication::translate("tolvan::IdentityFile", "；");
        line += QCoreApplication::translate("tolvan::IdentityFile", "無法保存新的身分：") + why;
    }
    if (said) *said = line;
    return identity;
}

}  // namespace tolvan
