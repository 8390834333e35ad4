#include "net/WSocket.h"

#include <QHostInfo>
#include <QNetworkProxy>
#include <QSslConfiguration>
#include <QSslError>
#include <QSslSocket>
#include <QTcpServer>

#include "net/KeepAlive.h"
#include "net/LingeringClose.h"
#include "net/SocketErrors.h"
#include "net/TlsIdentity.h"

namespace tolvan {
namespace {

int ConnectErrorCode(QAbstractSocket::SocketError error) {
    switch (error) {
        case QAbstractSocket::ConnectionRefusedError:
            return socket_error::kConnectionRefused;
        case QAbstractSocket::SocketTimeoutError:
            return socket_error::kTimedOut;
        case QAbstractSocket::NetworkError:
            return socket_error::kHostUnreachable;
        case QAbstractSocket::SocketAccessError:
            return socket_error::kAccessDenied;
        case QAbstractSocket::SocketAddressNotAvailableError:
            return socket_error::kAddressNotAvailable;
        case QAbstractSocket::HostNotFoundError:
            return socket_error::kHostNotFound;
        default:
            return socket_error::kConnectionAborted;
    }
}

// Callers arrive as sockets that can turn to TLS later.
class SslServer : public QTcpServer {
  public:
    using QTcpServer::QTcpServer;

  protected:
    void incomingConnection(qintptr descriptor) override {
        auto* socket = new QSslSocket(this);
        if (socket->setSocketDescriptor(descriptor))
            addPendingConnection(socket);
        else
            delete socket;
    }
};

// A peer's certificate is self-made and names no host: these errors, and
// only these, are expected. Who the peer is comes from its fingerprint.
bool OnlyExpectedErrors(const QList<QSslError>& errors) {
    for (const QSslError& e : errors) {
        switch (e.error()) {
            case QSslError::SelfSignedCertificate:
            case QSslError::CertificateUntrusted:
            case QSslError::HostNameMismatch:
                break;
            default:
                return false;
        }
    }
    return true;
}

QSslConfiguration TlsConfiguration(const TlsIdentity& identity) {
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setProtocol(QSsl::TlsV1_3OrLater);
    config.setLocalCertificate(identity.certificate);
    config.setPrivateKey(identity.key);
    config.setPeerVerifyMode(QSslSocket::VerifyPeer);
    // No authority vouches for a peer; not loading the system's saves time.
    config.setCaCertificates({});
    return config;
}

QString PreferredAddress(const QList<QHostAddress>& addresses) {
    for (const QHostAddress& a : addresses)
        if (a.protocol() == QAbstractSocket::IPv4Protocol) return a.toString();
    for (const QHostAddress& a : addresses)
        if (a.protocol() == QAbstractSocket::IPv6Protocol) return a.toString();
    return {};
}

}  // namespace

QString WithoutBrackets(const QString& host) {
    if (host.size() > 2 && host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
        return host.mid(1, host.size() - 2);
    return host;
}

WSocket::WSocket(QObject* parent) : QObject(parent) {
    connectTimer_.setSingleShot(true);
    connect(&connectTimer_, &QTimer::timeout, this, &WSocket::OnConnectTimeout);
}

WSocket::~WSocket() {
    CancelDnsLookup();
}

void WSocket::DnsLookup(const QString& host) {
    CancelDnsLookup();
    lookupPending_ = true;
    const int serial = ++lookupSerial_;
    const QString name = WithoutBrackets(host);
    QHostAddress literal;
    if (literal.setAddress(name)) {
        QMetaObject::invokeMethod(
            this, [this, serial, a = literal.toString()] { FinishLookup(serial, 0, a); },
            Qt::QueuedConnection);
        return;
    }
    lookupId_ = QHostInfo::lookupHost(name, this, [this, serial](const QHostInfo& info) {
        QString address = PreferredAddress(info.addresses());
        int error = socket_error::kNone;
        if (info.error() == QHostInfo::HostNotFound)
            error = socket_error::kHostNotFound;
        else if (info.error() != QHostInfo::NoError)
            error = socket_error::kTryAgain;
        else if (address.isEmpty())
            error = socket_error::kNoData;
        FinishLookup(serial, error, address);
    });
}

void WSocket::CancelDnsLookup() {
    if (!lookupPending_) return;
    lookupPending_ = false;
    ++lookupSerial_;
    if (lookupId_ >= 0) QHostInfo::abortHostLookup(lookupId_);
    lookupId_ = -1;
}

void WSocket::FinishLookup(int serial, int error, const QString& address) {
    if (!lookupPending_ || serial != lookupSerial_) return;
    lookupPending_ = false;
    lookupId_ = -1;
    if (error == socket_error::kNone) dnsResult_ = address;
    emit dnsLookupDone(error);
}

void WSocket::Connect(const QString& address, std::uint16_t port) {
    if (socket_) Close();
    auto* socket = new QSslSocket(this);
    socket->setProxy(QNetworkProxy::NoProxy);
    Adopt(socket);
    state_ = State::Connecting;
    connectTimer_.start(connectTimeout_);
    socket->connectToHost(QHostAddress(address), port);
}

void WSocket::Adopt(QSslSocket* socket) {
    socket->setParent(this);
    // What a peer sends waits in the system's buffer, not ours, until the
    // lines before it are handled: a flood costs this copy no memory.
    socket->setReadBufferSize(kReadBufferBytes);
    socket_ = socket;
    ++connectionSerial_;
    connect(socket, &QTcpSocket::connected, this, &WSocket::OnConnected);
    connect(socket, &QTcpSocket::errorOccurred, this, &WSocket::OnConnectError);
    connect(socket, &QTcpSocket::readyRead, this, &WSocket::ScheduleDelivery);
    connect(socket, &QTcpSocket::disconnected, this, &WSocket::OnPeerClosed);
    connect(socket, &QSslSocket::encrypted, this, &WSocket::OnEncrypted);
    connect(socket, &QSslSocket::sslErrors, this, [socket](const QList<QSslError>& errors) {
        if (OnlyExpectedErrors(errors)) socket->ignoreSslErrors();
    });
}

void WSocket::StartEncryption(bool asServer, const TlsIdentity& identity) {
    if (!socket_ || state_ != State::Connected) return;
    encrypting_ = true;
    socket_->setSslConfiguration(TlsConfiguration(identity));
    if (asServer)
        socket_->startServerEncryption();
    else
        socket_->startClientEncryption();
}

void WSocket::OnEncrypted() {
    encrypting_ = false;
    if (socket_->peerCertificate().isNull()) {
        emit encryptionFailed(tr("對方沒有出示憑證"));
        return;
    }
    emit encrypted();
    if (socket_ && socket_->bytesAvailable() > 0) ScheduleDelivery();
}

bool WSocket::IsEncrypted() const {
    return socket_ && socket_->isEncrypted();
}

QSslCertificate WSocket::PeerCertificate() const {
    return socket_ ? socket_->peerCertificate() : QSslCertificate();
}

qint64 WSocket::BytesWaiting() const {
    return socket_ ? socket_->bytesAvailable() : 0;
}

void WSocket::OnConnected() {
    connectTimer_.stop();
    state_ = State::Connected;
    socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    ApplyKeepAlive(socket_->socketDescriptor(), keepAlive_);
    emit sessionConnected(socket_error::kNone);
}

// Errors of an established connection end in disconnected(); only a
// failing connect or handshake is reported here.
void WSocket::OnConnectError() {
    if (encrypting_ && socket_) {
        encrypting_ = false;
        emit encryptionFailed(socket_->errorString());
        return;
    }
    if (state_ != State::Connecting || !socket_) return;
    FailConnect(ConnectErrorCode(socket_->error()), Release::Drop);
}

// A host that never answers would otherwise keep the player waiting for as
// long as the system retries, about two minutes.
void WSocket::OnConnectTimeout() {
    if (state_ != State::Connecting || !socket_) return;
    FailConnect(socket_error::kTimedOut, Release::Abort);
}

void WSocket::FailConnect(int code, Release how) {
    connectTimer_.stop();
    ReleaseSocket(how);
    state_ = State::Closed;
    emit sessionConnected(code);
    emit sessionClosed();
}

void WSocket::SendStr(const QByteArray& bytes) {
    if (!socket_ || state_ != State::Connected) return;
    socket_->write(bytes);
    socket_->flush();  // hand it to the system now, not when the loop next runs
}

qint64 WSocket::Receive(char* buffer, qint64 maxLen) {
    if (!socket_ || maxLen < 1) return -1;
    qint64 n = socket_->read(buffer, maxLen);
    if (n > 0) bytesTaken_ += n;
    return n;
}

QString WSocket::PeerAddr() const {
    if (!socket_) return {};
    bool isIPv4 = false;
    quint32 v4 = socket_->peerAddress().toIPv4Address(&isIPv4);
    return isIPv4 ? QHostAddress(v4).toString() : socket_->peerAddress().toString();
}

// Delivered from the event loop rather than from inside readyRead, so that a
// reader which opens a modal box still gets the data that arrives meanwhile.
void WSocket::ScheduleDelivery() {
    if (deliveryScheduled_) return;
    deliveryScheduled_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            deliveryScheduled_ = false;
            DeliverData();
        },
        Qt::QueuedConnection);
}

void WSocket::DeliverData() {
    const int serial = connectionSerial_;
    while (socket_ && serial == connectionSerial_ && socket_->bytesAvailable() > 0) {
        const qint64 taken = bytesTaken_;
        emit dataAvailable();
        if (bytesTaken_ == taken) return;  // the reader wants no more now
    }
}

void WSocket::OnPeerClosed() {
    if (state_ != State::Connected) return;
    const int serial = connectionSerial_;
    DeliverData();
    if (serial != connectionSerial_) return;  // the reader closed it meanwhile
    ReleaseSocket(Release::Drop);
    state_ = State::Closed;
    emit sessionClosed();
}

bool WSocket::ReleaseSocket(Release how) {
    if (!socket_) return false;
    QSslSocket* socket = socket_;
    socket_ = nullptr;
    encrypting_ = false;
    ++connectionSerial_;
    disconnect(socket, nullptr, this, nullptr);
    switch (how) {
        case Release::Linger:
            StartLingeringClose(socket, kLingerTimeout);
            break;
        case Release::Abort:
            socket->abort();
            socket->deleteLater();
            break;
        case Release::Drop:
            socket->deleteLater();
            break;
    }
    return true;
}

void WSocket::Close() {
    if (server_) {
        server_->close();
        server_->deleteLater();
        server_ = nullptr;
    }
    bool ended = lookupPending_;
    CancelDnsLookup();
    connectTimer_.stop();
    const bool connected = state_ == State::Connected;
    if (ReleaseSocket(connected ? Release::Linger : Release::Abort)) ended = true;
    state_ = State::Closed;
    if (ended) emit sessionClosed();
}

bool WSocket::Listen(const QHostAddress& address, std::uint16_t port) {
    Close();
    auto* server = new SslServer(this);
    server->setProxy(QNetworkProxy::NoProxy);
    if (!server->listen(address, port)) {
        listenError_ = server->serverError();
        delete server;
        return false;
    }
    connect(server, &QTcpServer::newConnection, this, &WSocket::sessionAvailable);
    server_ = server;
    state_ = State::Listening;
    return true;
}

std::uint16_t WSocket::LocalPort() const {
    if (server_) return server_->serverPort();
    if (socket_) return socket_->localPort();
    return 0;
}

bool WSocket::AcceptInto(WSocket& target) {
    if (!server_) return false;
    auto* socket = qobject_cast<QSslSocket*>(server_->nextPendingConnection());
    if (!socket) return false;
    target.Close();
    target.Adopt(socket);
    target.state_ = State::Connected;
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    ApplyKeepAlive(socket->socketDescriptor(), target.keepAlive_);
    if (socket->bytesAvailable() > 0) target.ScheduleDelivery();
    return true;
}

}  // namespace tolvan
