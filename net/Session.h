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
#include <string>
#include <string_view>

#include "net/Heartbeat.h"
#include "net/LineFramer.h"
#include "net/LinkTimes.h"
#include "net/MessageHandler.h"
#include "net/PeerAbilities.h"
#include "net/Protocol.h"

namespace tolvan {

class WSocket;

// Why a call did not reach the peer.
enum class ConnectFailure {
    NotFound,  // the name did not resolve
    Refused,   // nobody listens there
    Failed,    // anything else: unreachable, timed out
};

class Session : public QObject, private LinkMessageHandler {
    Q_OBJECT
  public:
    struct Options {
        std::uint16_t port = kPort;  // 0 listens on any free port
        // Lines leave at least this far apart: peers of version 1.0.3 handle
        // only the last complete line of each read.
        std::chrono::milliseconds linePace = kLinePause;
        // How long a close waits for queued lines to leave.
        std::chrono::milliseconds closeDrain{2000};
        LinkTimes times;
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

    bool MakeRoomFor(std::string_view wireLine);

    std::deque<std::string> outbox_;  // wire bytes, one line each
    bool dropSaid_ = false;
    QTimer pacer_;
    QElapsedTimer sinceWrite_;
    bool closing_ = false;
    QTimer drainLimit_;
};

}  // namespace tolvan
