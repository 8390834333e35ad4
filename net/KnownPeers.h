// The peers this copy has paired with, known by their certificate's
// fingerprint, each with a name the player may change and the address it was
// last linked at. Kept in the data folder as a small private text file; what
// is read from it is checked like anything else from outside.
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace tolvan {

struct KnownPeer {
    QByteArray fingerprint;  // SHA-256, 32 bytes
    QString name;
    QString address;

    friend bool operator==(const KnownPeer&, const KnownPeer&) = default;
};

// $XDG_DATA_HOME/Tolvan/known-peers (its folder made when missing).
QString KnownPeersPath();

class KnownPeers {
  public:
    static constexpr std::size_t kMaxPeers = 200;
    static constexpr int kMaxNameLength = 40;
    static constexpr int kMaxAddressLength = 255;
    static constexpr qint64 kMaxFileBytes = 128 * 1024;

    // An empty path keeps the list in memory only.
    explicit KnownPeers(QString path);

    // Reads the file; lines that are not a peer are left out. Empty, or a
    // line for the event log about a file that could not be read.
    QString Load();

    const std::vector<KnownPeer>& All() const { return peers_; }
    const KnownPeer* Find(const QByteArray& fingerprint) const;
    // A remembered peer at this address, or of this name, whose certificate
    // is another: the peer's identity has changed.
    const KnownPeer* Changed(const QByteArray& fingerprint, const QString& address) const;

    // Adds the peer or updates it (its name kept when the new one is empty);
    // the oldest go past kMaxPeers. Each writes the file; false and why.
    bool Remember(KnownPeer peer, QString* why);
    bool Rename(const QByteArray& fingerprint, const QString& name, QString* why);
    bool Forget(const QByteArray& fingerprint, QString* why);

  private:
    bool Save(QString* why) const;

    QString path_;
    std::vector<KnownPeer> peers_;  // oldest first
};

}  // namespace tolvan
