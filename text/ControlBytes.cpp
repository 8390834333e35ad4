#include "text/ControlBytes.h"

namespace tolvan {

std::string WithoutControlBytes(std::string_view text) {
    std::string clean(text);
    for (char& c : clean) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) c = ' ';
    }
    return clean;
}

}  // namespace tolvan
