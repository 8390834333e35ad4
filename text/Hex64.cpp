#include "text/Hex64.h"

namespace tolvan {

std::string Hex64(std::uint64_t value) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text(16, '0');
    for (int i = 15; i >= 0; --i, value >>= 4)
        text[static_cast<std::size_t>(i)] = kDigits[value & 0xF];
    return text;
}

std::optional<std::uint64_t> ParseHex64(std::string_view field) {
    if (field.size() != 16) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : field) {
        const bool digit = c >= '0' && c <= '9';
        if (!digit && (c < 'a' || c > 'f')) return std::nullopt;
        value = value << 4 | static_cast<std::uint64_t>(digit ? c - '0' : c - 'a' + 10);
    }
    if (value == 0) return std::nullopt;
    return value;
}

}  // namespace tolvan
