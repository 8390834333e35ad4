#include "net/EncodeLine.h"

#include "text/Big5.h"
#include "net/Protocol.h"
#include "text/ControlBytes.h"

namespace tolvan {

std::string EncodeLine(std::string_view utf8Line) {
    std::string wire = Utf8ToBig5(WithoutControlBytes(utf8Line));
    wire.append(kLineEnd);
    return wire;
}

std::string EncodeUtf8Line(std::string_view utf8Line) {
    std::string wire = WithoutControlBytes(utf8Line);
    wire.append(kLineEnd);
    return wire;
}

}  // namespace tolvan
