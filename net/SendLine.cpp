#include "net/SendLine.h"

#include <QByteArray>
#include <QThread>

#include "net/EncodeLine.h"
#include "net/WSocket.h"

namespace tolvan {

void SendLine(WSocket& socket, std::string_view utf8Line, std::chrono::milliseconds pause) {
    const std::string wire = EncodeLine(utf8Line);
    socket.SendStr(QByteArray(wire.data(), static_cast<qsizetype>(wire.size())));
    if (pause.count() > 0) QThread::msleep(static_cast<unsigned long>(pause.count()));
}

}  // namespace tolvan
