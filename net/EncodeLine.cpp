#include "net/EncodeLine.h"

#include "net/Big5.h"
#include "net/Protocol.h"

namespace tolvan {

std::string WithoutControlBytes(std::string_view text) {
    std::string clean(text);
    for (char& c : clean) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) c = ' ';
    }
    return clean;
}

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
