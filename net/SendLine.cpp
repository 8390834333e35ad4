#include "net/SendLine.h"

#include <QByteArray>

#include "net/EncodeLine.h"
#include "net/WSocket.h"

namespace tolvan {

void SendLine(WSocket& socket, std::string_view utf8Line) {
    const std::string wire = EncodeLine(utf8Line);
    socket.SendStr(QByteArray(wire.data(), static_cast<qsizetype>(wire.size())));
}

}  // namespace tolvan
