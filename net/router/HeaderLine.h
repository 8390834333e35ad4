// "Name: value" lines as HTTP replies and SSDP answers carry them: names
// compared without regard to case, blanks around both parts dropped.
#pragma once

#include <optional>
#include <string_view>

namespace tolvan::router {

struct HeaderLine {
    std::string_view name;
    std::string_view value;
};

// Nothing for a line without a colon. A trailing CR is dropped with the blanks.
std::optional<HeaderLine> SplitHeaderLine(std::string_view line);

// ASCII only: a router's words are ASCII, and no locale may change them.
char Lower(char c);
bool SameNoCase(std::string_view a, std::string_view b);
bool ContainsNoCase(std::string_view text, std::string_view word);

}  // namespace tolvan::router
