/*
 * ASCII text helpers for header lines. SplitHeaderLine cuts at the first colon and trims both
 * parts, and the case-blind compare and search are built on Lower, so no locale can change a
 * result.
 */
#include "net/router/HeaderLine.h"

#include <algorithm>

namespace tolvan::router {

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

namespace {

std::string_view Trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

std::optional<HeaderLine> SplitHeaderLine(std::string_view line) {
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    return HeaderLine{Trim(line.substr(0, colon)), Trim(line.substr(colon + 1))};
}

bool SameNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return Lower(x) == Lower(y); });
}

bool ContainsNoCase(std::string_view text, std::string_view word) {
    // Slides a window of the word's length over the text; an empty word matches at position 0, and
    // "gzip, Chunked" contains "chunked".
    for (std::size_t at = 0; at + word.size() <= text.size(); ++at) {
        if (SameNoCase(text.substr(at, word.size()), word)) return true;
    }
    return false;
}

}  // namespace tolvan::router
