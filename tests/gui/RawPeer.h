// A bare TCP peer for window tests: it dials a port (or takes a connection
// a test server accepted), writes whatever bytes a test gives it, and keeps
// every byte it receives, with none of the program's framing. It never
// blocks; tests run the event loop (WaitUntil) until what they expect holds.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QNetworkProxy>
#include <QTcpSocket>
#include <cstdint>
#include <memory>
#include <optional>

namespace tolvan::testing {

class RawPeer {
  public:
    RawPeer() : RawPeer(new QTcpSocket) {}

    // Takes over a connection accepted by a test's own server.
    explicit RawPeer(QTcpSocket* accepted) : socket_(accepted) {
        socket_->setParent(nullptr);
        socket_->setProxy(QNetworkProxy::NoProxy);
        QObject::connect(socket_.get(), &QTcpSocket::readyRead, socket_.get(),
                         [this] { TakeReceived(); });
        QObject::connect(socket_.get(), &QTcpSocket::disconnected, socket_.get(), [this] {
            TakeReceived();
            if (!closing_) peerClosed_ = true;
        });
        QObject::connect(socket_.get(), &QTcpSocket::errorOccurred, socket_.get(),
                         [this](QAbstractSocket::SocketError error) {
                             if (error == QAbstractSocket::RemoteHostClosedError) return;
                             error_ = error;
                         });
        if (socket_->isOpen()) TakeReceived();  // what came before this peer took it
    }

    // Unhooked first: the socket's own teardown must not call back into this peer.
    ~RawPeer() {
        QObject::disconnect(socket_.get(), nullptr, nullptr, nullptr);
        socket_->abort();
    }

    RawPeer(const RawPeer&) = delete;
    RawPeer& operator=(const RawPeer&) = delete;

    void ConnectTo(std::uint16_t port, const QHostAddress& host = QHostAddress::LocalHost) {
        socket_->connectToHost(host, port);
    }
    bool IsConnected() const { return socket_->state() == QAbstractSocket::ConnectedState; }

    // Queued in one write; handed to the system at once where it can take it.
    void Send(const QByteArray& bytes) {
        socket_->write(bytes);
        socket_->flush();
    }

    // Closes this end after the bytes already sent have gone out.
    void Close() {
        closing_ = true;
        socket_->disconnectFromHost();
    }

    // Every byte received so far, in order.
    const QByteArray& Received() const { return received_; }
    // The other end closed the connection; all it sent is in Received().
    bool PeerClosed() const { return peerClosed_; }
    // The error that ended a connect or the connection, if one did.
    std::optional<QAbstractSocket::SocketError> Error() const { return error_; }

  private:
    void TakeReceived() { received_ += socket_->readAll(); }

    std::unique_ptr<QTcpSocket> socket_;
    QByteArray received_;
    bool closing_ = false;
    bool peerClosed_ = false;
    std::optional<QAbstractSocket::SocketError> error_;
};

}  // namespace tolvan::testing
