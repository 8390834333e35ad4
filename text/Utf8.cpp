#include "text/Utf8.h"

namespace tolvan {
namespace {

bool IsContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

}  // namespace

char32_t TakeCodePoint(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    char32_t c = 0;
    char32_t least = 0;  // the smallest character of that length: shorter forms are malformed
    if (lead < 0x80) {
        text.remove_prefix(1);
        return lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, c = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, c = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, c = lead & 0x07, least = 0x10000;
    } else {
        text.remove_prefix(1);
        return kNotUtf8;
    }
    if (text.size() < length) {
        text.remove_prefix(1);
        return kNotUtf8;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (!IsContinuation(b)) {
            text.remove_prefix(1);
            return kNotUtf8;
        }
        c = (c << 6) | (b & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        text.remove_prefix(1);
        return kNotUtf8;
    }
    text.remove_prefix(length);
    return c;
}

std::size_t FirstNonUtf8(std::string_view text) {
    const std::size_t size = text.size();
    while (!text.empty()) {
        const std::size_t at = size - text.size();
        if (TakeCodePoint(text) == kNotUtf8) return at;
    }
    return std::string_view::npos;
}

std::size_t DisplayWidth(std::string_view utf8) {
    std::size_t width = 0;
    while (!utf8.empty()) width += TakeCodePoint(utf8) < 0x80 ? 1 : 2;
    return width;
}

}  // namespace tolvan
