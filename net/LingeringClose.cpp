#include "net/LingeringClose.h"

#include <sys/socket.h>

#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>

namespace tolvan {
namespace {

// An encrypted socket holds the bytes it has encrypted apart from those
// still to encrypt: both must be gone before the write side closes.
qint64 Unsent(QTcpSocket* socket) {
    const auto* ssl = qobject_cast<QSslSocket*>(socket);
    return socket->bytesToWrite() + (ssl ? ssl->encryptedBytesToWrite() : 0);
}

void HalfCloseWhenWritten(QTcpSocket* socket) {
    if (Unsent(socket) > 0 || socket->state() != QAbstractSocket::ConnectedState) return;
    if (socket->property("halfClosed").toBool()) return;
    socket->setProperty("halfClosed", true);
    ::shutdown(static_cast<int>(socket->socketDescriptor()), SHUT_WR);
}

}  // namespace

void StartLingeringClose(QTcpSocket* socket, std::chrono::milliseconds timeout) {
    if (socket->state() != QAbstractSocket::ConnectedState) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    QObject::connect(socket, &QTcpSocket::bytesWritten, socket,
                     [socket] { HalfCloseWhenWritten(socket); });
    if (auto* ssl = qobject_cast<QSslSocket*>(socket))
        QObject::connect(ssl, &QSslSocket::encryptedBytesWritten, socket,
                         [socket] { HalfCloseWhenWritten(socket); });
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] { socket->readAll(); });
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    QTimer::singleShot(timeout, socket, [socket] {
        socket->abort();
        socket->deleteLater();
    });
    socket->readAll();
    socket->flush();
    HalfCloseWhenWritten(socket);
}

}  // namespace tolvan
