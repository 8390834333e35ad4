#include "net/KnownPeers.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QStringList>
#include <algorithm>

#include "logs/PrivateFile.h"
#include "logs/RegularFile.h"

namespace tolvan {
namespace {

constexpr int kFingerprintBytes = 32;

// Tabs and line ends would break the file's lines; control characters have
// no place in a name or an address.
QString Cleaned(const QString& text, int maxLength) {
    QString out;
    for (const QChar c : text)
        if (!c.isNull() && c.category() != QChar::Other_Control) out += c;
    return out.trimmed().left(maxLength);
}

// "fingerprint-hex<TAB>address<TAB>name".
bool ParsePeer(const QString& line, KnownPeer* peer) {
    const QStringList fields = line.split(QLatin1Char('\t'));
    if (fields.size() != 3) return false;
    const QByteArray hex = fields[0].toLatin1();
    const QByteArray fingerprint = QByteArray::fromHex(hex);
    if (hex.size() != 2 * kFingerprintBytes || fingerprint.size() != kFingerprintBytes ||
        fingerprint.toHex() != hex.toLower())
        return false;
    peer->fingerprint = fingerprint;
    peer->address = Cleaned(fields[1], KnownPeers::kMaxAddressLength);
    peer->name = Cleaned(fields[2], KnownPeers::kMaxNameLength);
    return true;
}

}  // namespace

QString KnownPeersPath() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                           QStringLiteral("/Tolvan");
    QDir().mkpath(folder);
    return folder + QStringLiteral("/known-peers");
}

KnownPeers::KnownPeers(QString path) : path_(std::move(path)) {}

QString KnownPeers::Load() {
    peers_.clear();
    if (path_.isEmpty()) return {};
    QByteArray bytes;
    QString why;
    FileProblem problem = FileProblem::None;
    if (!ReadFileHead(path_, kMaxFileBytes, &bytes, &why, &problem)) {
        if (problem == FileProblem::Missing) return {};
        return QCoreApplication::translate("tolvan::KnownPeers", "無法讀取已配對的對手清單：") +
               why;
    }
    for (const QString& line : QString::fromUtf8(bytes).split(QLatin1Char('\n'))) {
        KnownPeer peer;
        if (!ParsePeer(line, &peer) || Find(peer.fingerprint)) continue;
        peers_.push_back(std::move(peer));
        if (peers_.size() == kMaxPeers) break;
    }
    return {};
}

const KnownPeer* KnownPeers::Find(const QByteArray& fingerprint) const {
    for (const KnownPeer& p : peers_)
        if (p.fingerprint == fingerprint) return &p;
    return nullptr;
}

const KnownPeer* KnownPeers::Changed(const QByteArray& fingerprint, const QString& address) const {
    if (Find(fingerprint) || address.isEmpty()) return nullptr;
    for (const KnownPeer& p : peers_)
        if (p.address == address || p.name == address) return &p;
    return nullptr;
}

bool KnownPeers::Remember(KnownPeer peer, QString* why) {
    if (peer.fingerprint.size() != kFingerprintBytes) return false;
    peer.address = Cleaned(peer.address, kMaxAddressLength);
    peer.name = Cleaned(peer.name, kMaxNameLength);
    const auto same = std::find_if(peers_.begin(), peers_.end(), [&](const KnownPeer& p) {
        return p.fingerprint == peer.fingerprint;
    });
    if (same != peers_.end()) {
        if (peer.name.isEmpty()) peer.name = same->name;
        peers_.erase(same);
    }
    if (peer.name.isEmpty()) peer.name = peer.address.left(kMaxNameLength);
    peers_.push_back(std::move(peer));
    if (peers_.size() > kMaxPeers) peers_.erase(peers_.begin());
    return Save(why);
}

bool KnownPeers::Rename(const QByteArray& fingerprint, const QString& name, QString* why) {
    for (KnownPeer& p : peers_) {
        if (p.fingerprint != fingerprint) continue;
        p.name = Cleaned(name, kMaxNameLength);
        return Save(why);
    }
    return false;
}

bool KnownPeers::Forget(const QByteArray& fingerprint, QString* why) {
    const auto gone = std::remove_if(peers_.begin(), peers_.end(), [&](const KnownPeer& p) {
        return p.fingerprint == fingerprint;
    });
    if (gone == peers_.end()) return false;
    peers_.erase(gone, peers_.end());
    return Save(why);
}

bool KnownPeers::Save(QString* why) const {
    if (path_.isEmpty()) return true;
    QByteArray text;
    for (const KnownPeer& p : peers_)
        text += p.fingerprint.toHex() + '\t' + p.address.toUtf8() + '\t' + p.name.toUtf8() + '\n';
    return WritePrivateFile(path_, text, why);
}

}  // namespace tolvan
