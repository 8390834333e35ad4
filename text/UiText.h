// A text for the player, marked where it is written and translated where it
// is shown: its translation context, its source text (Traditional Chinese,
// UTF-8) with QString::arg's placeholders %1..%99, and the arguments that
// fill them. Plain C++, so the rules' neighbours (the match, the records) can
// say things without Qt; the window translates it (shell/Translated.h), while
// tests, logs kept in Chinese and the command-line tools use the filled source.
#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tolvan {

// A source text and its context as written, for lupdate to find.
struct MarkedText {
    const char* context;
    const char* source;
};

// Marks a text for translation. lupdate reads it when told that it is
// QT_TRANSLATE_NOOP by another name:
//   lupdate -tr-function-alias QT_TRANSLATE_NOOP+=TOLVAN_TR ...
#define TOLVAN_TR(context, source) (::tolvan::MarkedText{context, source})

class UiText {
  public:
    // Empty: there is nothing to say.
    UiText() = default;
    // A marked text without placeholders.
    UiText(MarkedText marked) : context_(marked.context), source_(marked.source) {}
    // A marked text and what fills %1, %2, ... in order: other texts
    // (translated in their turn), words shown as they stand, or numbers.
    template <class First, class... Rest>
    UiText(MarkedText marked, First&& first, Rest&&... rest) : UiText(marked) {
        args_.reserve(1 + sizeof...(Rest));
        args_.push_back(Argument(std::forward<First>(first)));
        (args_.push_back(Argument(std::forward<Rest>(rest))), ...);
    }

    // Words shown as they stand, never translated: someone's own words, a
    // name, a text already in the reader's language.
    static UiText AsIs(std::string text);

    // Empty for a text shown as it stands.
    const std::string& Context() const { return context_; }
    const std::string& Source() const { return source_; }
    const std::vector<UiText>& Arguments() const { return args_; }
    bool IsAsIs() const { return context_.empty(); }
    bool Empty() const { return source_.empty(); }

    // The source text with its placeholders filled by the arguments' own filled texts.
    std::string Filled() const;

    friend bool operator==(const UiText&, const UiText&) = default;

  private:
    static UiText Argument(UiText text) { return text; }
    static UiText Argument(MarkedText marked) { return UiText(marked); }
    static UiText Argument(std::string_view words) { return AsIs(std::string(words)); }
    static UiText Argument(const char* words) { return AsIs(words); }
    static UiText Argument(const std::string& words) { return AsIs(words); }
    static UiText Argument(std::integral auto number) { return AsIs(std::to_string(number)); }
    // A character or a truth value would come out as a number.
    static UiText Argument(char) = delete;
    static UiText Argument(bool) = delete;

    std::string context_;
    std::string source_;
    std::vector<UiText> args_;
};

// `pattern` with each placeholder %1..%99 that has an argument replaced by
// it, in one pass: what an argument brings in is never read for placeholders.
// A placeholder without an argument, and any other "%", stay as written.
std::string FillPlaceholders(std::string_view pattern, const std::vector<std::string>& args);

}  // namespace tolvan
