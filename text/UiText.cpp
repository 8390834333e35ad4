#include "text/UiText.h"

namespace tolvan {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

UiText UiText::AsIs(std::string text) {
    UiText shown;
    shown.source_ = std::move(text);
    return shown;
}

std::string UiText::Filled() const {
    if (args_.empty()) return source_;
    std::vector<std::string> filled;
    filled.reserve(args_.size());
    for (const UiText& arg : args_) filled.push_back(arg.Filled());
    return FillPlaceholders(source_, filled);
}

// As QString::arg reads them: one or two digits after "%", from 1 to 99.
std::string FillPlaceholders(std::string_view pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size());
    std::size_t i = 0;
    while (i < pattern.size()) {
        if (pattern[i] != '%' || i + 1 >= pattern.size() || !IsDigit(pattern[i + 1])) {
            out += pattern[i++];
            continue;
        }
        std::size_t end = i + 2;
        std::size_t number = static_cast<std::size_t>(pattern[i + 1] - '0');
        if (end < pattern.size() && IsDigit(pattern[end]))
            number = number * 10 + static_cast<std::size_t>(pattern[end++] - '0');
        if (number == 0 || number > args.size()) {
            out.append(pattern.substr(i, end - i));
        } else {
            out += args[number - 1];
        }
        i = end;
    }
    return out;
}

}  // namespace tolvan
