#include "text/ByteStandIn.h"

#include "text/Utf8.h"

namespace tolvan {

// U+10FE00 + b is F4 8F (B8 + b / 64) (80 + b % 64) in UTF-8.
void AppendStandIn(std::string& utf8, unsigned char byte) {
    utf8.push_back(static_cast<char>(0xF4));
    utf8.push_back(static_cast<char>(0x8F));
    utf8.push_back(static_cast<char>(0xB8 + (byte >> 6)));
    utf8.push_back(static_cast<char>(0x80 + (byte & 0x3F)));
}

std::optional<unsigned char> StandInAt(std::string_view utf8) {
    if (utf8.size() < kStandInLength) return std::nullopt;
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(utf8[i]); };
    if (b(0) != 0xF4 || b(1) != 0x8F || b(2) < 0xB8 || b(2) > 0xBB || b(3) < 0x80 || b(3) > 0xBF)
        return std::nullopt;
    return static_cast<unsigned char>(((b(2) - 0xB8) << 6) | (b(3) - 0x80));
}

std::string ShownText(std::string_view utf8) {
    std::string shown;
    shown.reserve(utf8.size());
    while (!utf8.empty()) {
        if (StandInAt(utf8)) {
            shown.append(kReplacementUtf8);
            utf8.remove_prefix(kStandInLength);
            continue;
        }
        shown.push_back(utf8.front());
        utf8.remove_prefix(1);
    }
    return shown;
}

}  // namespace tolvan
