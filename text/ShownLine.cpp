#include "text/ShownLine.h"

#include <algorithm>
#include <iterator>

#include "text/ByteStandIn.h"
#include "text/Utf8.h"

namespace tolvan {
namespace {

struct Range {
    char32_t first;
    char32_t last;
};

// Format characters that show nothing but act on their neighbours.
constexpr Range kInvisible[] = {
    {0x00AD, 0x00AD},    // soft hyphen
    {0x061C, 0x061C},    // Arabic letter mark
    {0x180E, 0x180E},    // Mongolian vowel separator
    {0x200B, 0x200F},    // zero-width space, non-joiner, joiner; LRM, RLM
    {0x202A, 0x202E},    // embeddings, pop, overrides
    {0x2060, 0x2064},    // word joiner, invisible operators
    {0x2066, 0x206F},    // isolates; the deprecated shaping controls
    {0xFEFF, 0xFEFF},    // byte order mark, zero-width no-break space
    {0xFFF9, 0xFFFB},    // interlinear annotation
    {0x1D173, 0x1D17A},  // musical formatting
    {0xE0000, 0xE007F},  // tags
};

bool IsInvisible(char32_t c) {
    return std::any_of(std::begin(kInvisible), std::end(kInvisible),
                       [c](const Range& r) { return c >= r.first && c <= r.last; });
}

bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

bool IsStandIn(char32_t c) {
    return c >= kFirstStandIn && c <= kFirstStandIn + 0xFF;
}

}  // namespace

std::string ShownLine(std::string_view utf8) {
    std::string shown;
    shown.reserve(utf8.size());
    while (!utf8.empty()) {
        const std::string_view rest = utf8;
        const char32_t c = TakeCodePoint(utf8);
        if (c == kNotUtf8 || IsStandIn(c)) {
            shown.append(kReplacementUtf8);
        } else if (IsControl(c)) {
            shown.push_back(' ');
        } else if (!IsInvisible(c)) {
            shown.append(rest.substr(0, rest.size() - utf8.size()));
        }
    }
    return shown;
}

}  // namespace tolvan
