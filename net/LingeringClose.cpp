#include "net/LingeringClose.h"

#include <sys/socket.h>

#include <QTcpSocket>
#include <QTimer>

namespace tolvan {
namespace {

void HalfCloseWhenWritten(QTcpSocket* socket) {
    if (socket->bytesToWrite() > 0 || socket->state() != QAbstractSocket::ConnectedState) return;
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
