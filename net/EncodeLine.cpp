#include "net/EncodeLine.h"

#include "net/Big5.h"
#include "net/Protocol.h"

namespace tolvan {

std::string EncodeLine(std::string_view utf8Line) {
    std::string wire = Utf8ToBig5(utf8Line);
    wire.append(kLineEnd);
    return wire;
}

}  // namespace tolvan
