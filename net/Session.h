// The one link to the peer: the listener and the two connection sockets,
// wired here, the version exchange, the busy line for a surplus caller, what
// the peer announced it can do, chat in the peer's encoding, a paced outbox
// that lets lines leave one per write, spaced apart, without blocking, and
// the watch over a peer gone silent (TCP keep-alive with any peer, the
// heartbeat with a peer of ours).
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "net/Heartbeat.h"
#include "net/LineFramer.h"
#include "net/LinkTimes.h"
#include "net/MessageHandler.h"
#include "net/PairingExchange.h"
#include "net/PeerAbilities.h"
#include "net/Protocol.h"
#include "net/TlsIdentity.h"

namespace tolvan {

class KnownPeers;
class WSocket;

// Why a call did not reach the peer.
enum class ConnectFailure {
    NotFound,  // the name did not resolve
    Refused,   // nobody listens there
    Failed,    // anything else: unreachable, timed out
};

class Session : public QObject, private LinkMessageHandler, private PairingExchange::Listener {
    Q_OBJECT
  public:
    // How the window marks the link.
    enum class LinkMark {
        Unencrypted,  // in clear
        Unverified,   // encrypted, the pairing skipped once
        Verified,     // encrypted, with a peer both players confirmed
    };
    Q_ENUM(LinkMark)

    struct Options {
        std::uint16_t port = kPort;  // 0 listens on any free port
        // Lines leave at least this far apart: peers of version 1.0.3 handle
        // only the last complete line of each read.
        std::chrono::milliseconds linePace = kLinePause;
        // How long a close waits for queued lines to leave.
        std::chrono::milliseconds closeDrain{2000};
        LinkTimes times;
        // This copy's identity: with it (and a TLS library) the session offers
        // TLS to peers of ours; without it every link stays plain.
        std::optional<TlsIdentity> identity;
        // From the agreement to use TLS until the link is encrypted, at most.
        std::chrono::milliseconds tlsTimeout{10000};
        // While TLS is offered, lines after the opening two wait this long
        // at most for the peer's announcement, so that none goes in clear
        // to a peer that will turn out to speak TLS.
        std::chrono::milliseconds announcementWait{2000};
    };

    // How the link is protected.
    enum class Security {
        Plain,      // in clear: a peer without TLS, or no identity here
        Securing,   // TLS offered or agreed, not yet running
        Encrypted,  // inside TLS
    };

    // The game's lines go straight to `handler`; the session takes the link's
    // own and passes on only the extension lines the peer announced.
    Session(Options options, MessageHandler& handler, QObject* parent = nullptr);
    ~Session() override;

    WSocket& Client() { return *cli_; }
    const WSocket& Client() const { return *cli_; }
    WSocket& Server() { return *srv_; }

    // Starts listening for IPv6 and IPv4 callers (IPv4 alone where the system
    // has no IPv6); false with a reason fit for the status line.
    bool Listen(QString* whyNot);
    void StopListening();
    bool Listening() const;
    // Looks up the host, then connects to it.
    void Dial(const QString& host);

    // The socket events, wired to the sockets here.
    void CliWSocketDnsLookupDone(int error);
    void CliWSocketSessionConnected(int error);
    void CliWSocketDataAvailable();
    void CliWSocketSessionClosed();
    // A caller waits: it is taken as the peer, or gets the busy line when a
    // session is up.
    void SrvWSocketSessionAvailable();

    // Queues one UTF-8 protocol line, to go as Big5; dropped when no
    // connection is up.
    void SendLine(std::string_view utf8Line);
    // The same, but the line goes as UTF-8 (only to a peer that reads it so).
    void SendUtf8Line(std::string_view utf8Line);
    // Lets queued lines go (for at most the drain time), then closes.
    void Close();

    // Sends a chat text as the peer reads it: UTF-8 to a peer that announced
    // it, else Big5. Returns the text as the peer will show it ("?" for what
    // Big5 lacks).
    QString SendChat(const QString& text);

    bool IsUp() const { return up_; }
    // The peer's address: as the caller was seen, or as it was dialled.
    QString PeerAddress() const { return peerAddress_; }
    // The same as the status line shows it (IPv6 in brackets).
    QString ShownPeerAddress() const;
    const PeerAbilities& Abilities() const { return peer_; }
    // Takes effect from the next session on.
    void SetIdentity(std::optional<TlsIdentity> identity);
    Security LinkSecurity() const;
    // SHA-256 of the certificate the peer presented; empty unless Encrypted.
    QByteArray PeerFingerprint() const { return peerFingerprint_; }
    // SHA-256 of our own certificate; empty without an identity.
    QByteArray OwnFingerprint() const;

    // The peers paired with before (not owned; null: every peer is new). A
    // confirmed pairing is remembered there.
    void SetKnownPeers(KnownPeers* peers) { known_ = peers; }
    // From TLS agreed until the pairing is settled: no game may start, and
    // the peer's "new" lines are not taken.
    bool PairingPending() const;
    // The code of this link's pairing, "123 456"; empty before it is known.
    QString PairingCode() const;
    // The local player's answer to pairingNeeded.
    void AnswerPairing(PairingExchange::Answer answer);
    std::size_t QueuedLines() const { return outbox_.size(); }
    // More lines than a person or a game ever queues: past it, chat goes first.
    static constexpr std::size_t kMaxQueuedLines = 64;

  signals:
    // The session is up and our version line is on its way.
    void sessionStarted(bool tookTheCall);
    // A call failed before any session.
    void connectFailed(ConnectFailure why);
    // The connection, lookup or call has ended; `wasUp` when a session had been up.
    void closed(bool wasUp);
    // The peer announced what it can do (after sessionStarted).
    void peerKnown(const PeerAbilities& peer);
    // The peer speaks another version; the session closes.
    void versionMismatch();
    // The peer has been silent too long; the session closes right after.
    void peerSilent();
    // The outbox was full and lines were dropped (chat first); once until it drains.
    void linesDropped();
    // The link runs inside TLS now; the peer is known by its fingerprint.
    // peerKnown follows.
    void encrypted(const QByteArray& peerFingerprint);
    // TLS was agreed but did not come about (a failed or stalled handshake, a
    // peer that broke the switch); why, fit for the status line. The session
    // closes right after.
    void secureLinkFailed(const QString& why);
    // A peer not paired with before: the players compare `code`, then answer.
    void pairingNeeded(const QString& code);
    // A remembered peer's name or address came with another certificate;
    // pairingNeeded follows.
    void identityChanged(const QString& name);
    // The peer's player pressed 相符, 不相符, or trusted the link once.
    void peerConfirmed();
    void peerRefused();
    void peerSkipped();
    // How the link stands, once known: when it stays in clear, when the
    // pairing is settled.
    void linkMarked(Session::LinkMark mark);

  private:
    void Start(bool tookTheCall);
    void Queue(std::string wireLine);
    void Pump();
    void CloseNow();
    void StopSending();
    bool SocketClosed();
    void OnVersion(const std::string& version) override;
    void OnExtensions(const std::string& names) override;
    // Lines of an extension the peer did not announce are not passed on.
    void OnHeartbeat() override {}  // being heard is all it is for
    void OnChatUtf8(const std::string& text) override;
    void OnGameId(std::uint64_t id) override;
    void OnResumeOffer(const std::optional<ResumeOffer>& offer) override;
    void OnLeaving(const std::optional<std::uint64_t>& heldId) override;
    void OnDigest(int moveCount, std::uint64_t digest) override;
    void OnBoardsDiffer(int moveCount) override;
    void OnStartTls() override;
    void OnPairing(PairingStep step, const std::string& arg) override;

    // The pairing (SessionPairing.cpp).
    void StartPairing();
    void SendPairingLine(const std::string& line) override;
    void PairingCodeReady(const std::string& code, bool askPlayer) override;
    void PeerAnswered(PairingExchange::Answer answer) override;
    void PairingSettled(PairingExchange::Outcome outcome) override;

    // The switch to TLS (SessionTls.cpp).
    enum class Tls {
        Off,          // plain for this session
        Learning,     // offered; the peer's announcement not yet read
        Switching,    // both announced it; the "tls" lines are on their way
        Handshaking,  // past the last line in clear
        On,
    };
    bool Offering() const;
    void StartTls();
    void ReadLines();
    void TakeLine(std::string_view line);
    // Whether a line from the peer may be read now; it may end Learning.
    bool Admits(std::string_view line);
    // After the peer's "tls" line: nothing may follow it in clear.
    void FinishSwitch();
    void StopLearning();
    void OnEncrypted();
    // Drops a peer that broke the switch or whose TLS failed.
    void Fail(const QString& why);
    bool Holding() const;
    bool TlsLineMayGo() const;
    void SendTlsLine();
    void ResetTls();
    void PeerReady();
    bool Heeds(bool ability) const;

    Options options_;
    MessageHandler& handler_;
    WSocket* cli_;
    WSocket* srv_;
    WSocket* tmp_;
    LineFramer framer_;
    bool up_ = false;
    QString peerAddress_;
    QString dialled_;
    PeerAbilities peer_;
    Heartbeat heartbeat_;
    bool tookTheCall_ = false;

    Tls tls_ = Tls::Off;
    bool offered_ = false;          // our announcement named TLS
    TlsIdentity identity_;          // the one offered in this session
    int openingLeft_ = 0;           // lines that may go while Learning
    bool tlsDue_ = false;           // our "tls" line goes next
    bool tlsSent_ = false;          // our "tls" line has gone
    bool switchAfterRead_ = false;  // the peer's "tls" line was just read
    bool failed_ = false;           // this session is being dropped
    QByteArray peerFingerprint_;
    QTimer tlsLimit_;
    QTimer announcementWait_;
    KnownPeers* known_ = nullptr;
    std::unique_ptr<PairingExchange> pairing_;

    bool MakeRoomFor(std::string_view wireLine);

    std::deque<std::string> outbox_;  // wire bytes, one line each
    bool dropSaid_ = false;
    QTimer pacer_;
    QElapsedTimer sinceWrite_;
    bool closing_ = false;
    QTimer drainLimit_;
};

}  // namespace tolvan
