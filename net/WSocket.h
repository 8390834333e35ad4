// A small asynchronous TCP socket on Qt, shaped after what the connection
// handling of the main window expects of each of its three sockets: listen
// and hand over callers, look up an address, connect, send, receive, close.
// Everything happens on the thread that owns it (the GUI thread); results
// arrive as signals from the event loop.
#pragma once

#include <QAbstractSocket>
#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <cstdint>

#include "net/LinkTimes.h"

class QSslCertificate;
class QSslSocket;
class QTcpServer;

namespace tolvan {

struct TlsIdentity;

// "[::1]" as people write an IPv6 address next to a port is "::1".
QString WithoutBrackets(const QString& host);

class WSocket : public QObject {
    Q_OBJECT

  public:
    enum class State { Connecting, Connected, Listening, Closed };

    // How long a closed connection may take to hand its last bytes to the peer.
    static constexpr std::chrono::milliseconds kLingerTimeout{10000};
    // Received bytes held here at most; the rest waits in the system.
    static constexpr qint64 kReadBufferBytes = 64 * 1024;

    explicit WSocket(QObject* parent = nullptr);
    ~WSocket() override;

    State state() const { return state_; }

    // Every connection made or taken from now on is watched by TCP this way.
    void SetKeepAlive(const KeepAliveTimes& times) { keepAlive_ = times; }
    // How long Connect waits for an answer.
    void SetConnectTimeout(std::chrono::milliseconds timeout) { connectTimeout_ = timeout; }

    // Looks up a host name or an IPv4 or IPv6 address (in brackets or not);
    // ends with dnsLookupDone(error). An address completes at once but still
    // through the event loop. Of a name's addresses the first IPv4 one is
    // taken, since copies of older versions listen on IPv4 only; a name with
    // none gives its first IPv6 address.
    void DnsLookup(const QString& host);
    // The lookup in progress, if any, never reports and leads nowhere.
    void CancelDnsLookup();
    bool IsLookingUp() const { return lookupPending_; }
    // The address of the last successful lookup, as text.
    QString DnsResult() const { return dnsResult_; }

    // Ends with sessionConnected(error), at the latest after the connect
    // timeout (error socket_error::kTimedOut). After a non-zero error the
    // socket has closed itself and sessionClosed() follows at once.
    void Connect(const QString& address, std::uint16_t port);

    // Queues bytes for the peer without blocking; they are delivered even if
    // Close() follows at once. Ignored when no connection is up.
    void SendStr(const QByteArray& bytes);
    // Reads up to maxLen received bytes; < 1 when there are none.
    qint64 Receive(char* buffer, qint64 maxLen);
    // The peer's address: dotted IPv4 (also for an IPv4 caller on the dual
    // stack listener), or IPv6 text.
    QString PeerAddr() const;

    // Ends whatever is open: stops listening, cancels a lookup, or closes the
    // connection gracefully (bytes already sent still reach the peer). When a
    // connection, connect attempt or lookup existed, sessionClosed() is
    // emitted before this returns. Safe to call when nothing is open.
    void Close();

    // Listens on addr:port; false when that fails (for example the port is
    // in use). The port is not shared with other listeners.
    bool Listen(const QHostAddress& address, std::uint16_t port);
    // Why the last Listen failed.
    QAbstractSocket::SocketError ListenError() const { return listenError_; }
    std::uint16_t LocalPort() const;

    // Hands the next waiting caller to `target`, which becomes Connected and
    // raises its own events. False when nobody waits.
    bool AcceptInto(WSocket& target);

    // Turns the connection into TLS 1.3 from the next byte on, this side as
    // the server or as the client, each presenting `identity` and demanding
    // the peer's certificate, which may be self-signed. Ends with encrypted()
    // or encryptionFailed(why); from then on bytes go and come inside TLS.
    void StartEncryption(bool asServer, const TlsIdentity& identity);
    bool IsEncrypted() const;
    // The certificate the peer presented; null before encrypted().
    QSslCertificate PeerCertificate() const;
    // Received bytes not yet taken by Receive.
    qint64 BytesWaiting() const;

  signals:
    void dnsLookupDone(int error);
    void sessionConnected(int error);
    // Received bytes wait; raised again while some remain and the reader
    // takes some. All bytes are offered before sessionClosed().
    void dataAvailable();
    // Raised once per connection, lookup or connect attempt, whatever ended it.
    void sessionClosed();
    void sessionAvailable();
    void encrypted();
    // Why the handshake failed; the connection closes after it.
    void encryptionFailed(const QString& why);

  private:
    void FinishLookup(int serial, int error, const QString& address);
    void Adopt(QSslSocket* socket);
    void OnEncrypted();
    void OnConnected();
    void OnConnectError();
    void OnConnectTimeout();
    void OnPeerClosed();
    void ScheduleDelivery();
    void DeliverData();
    enum class Release { Linger, Abort, Drop };
    // The connect ends with `code`: its socket goes, and both signals follow.
    void FailConnect(int code, Release how);
    // Unhooks the connection's socket: closes it gracefully, aborts it, or
    // just frees it (already closed); returns whether there was one.
    bool ReleaseSocket(Release how);

    State state_ = State::Closed;
    QTcpServer* server_ = nullptr;
    QSslSocket* socket_ = nullptr;
    bool encrypting_ = false;   // between StartEncryption and its outcome
    int connectionSerial_ = 0;  // tells a current connection from an ended one
    qint64 bytesTaken_ = 0;     // by Receive: tells whether the reader made progress
    bool deliveryScheduled_ = false;
    bool lookupPending_ = false;
    int lookupSerial_ = 0;
    int lookupId_ = -1;
    QString dnsResult_;
    KeepAliveTimes keepAlive_;
    std::chrono::milliseconds connectTimeout_ = LinkTimes{}.connectTimeout;
    QTimer connectTimer_;
    QAbstractSocket::SocketError listenError_ = QAbstractSocket::UnknownSocketError;
};

}  // namespace tolvan
