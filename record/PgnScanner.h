// The tokens of PGN text: tag pairs and words (move numbers, moves, results).
// Comments {..} and ;.., escape lines %.., NAGs $n and variations (..), nested
// or not, are stepped over here, so readers see only what they act on.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "text/UiText.h"

namespace tolvan {

enum class PgnTokenType { Tag, Word, End, Error };

struct PgnToken {
    PgnTokenType type = PgnTokenType::End;
    int line = 1;           // 1-based, where the token (or the faulty construct) starts
    std::string_view word;  // Word
    std::string name;       // Tag
    std::string value;      // Tag, unescaped
    UiText why;             // Error
};

class PgnScanner {
  public:
    // The text is UTF-8 and must outlive the scanner and its words.
    explicit PgnScanner(std::string_view text) : text_(text) {}

    // After End or Error, End.
    PgnToken Next();

  private:
    bool AtEnd() const { return at_ >= text_.size(); }
    char Peek() const { return text_[at_]; }
    void Step();
    void SkipSpace();
    bool TakeToken(PgnToken& token);
    bool SkipComment(PgnToken& error);
    void SkipToEndOfLine();
    bool ReadTag(PgnToken& token);
    std::string_view ReadWord();

    std::string_view text_;
    std::size_t at_ = 0;
    int line_ = 1;
    int depth_ = 0;  // open variations
    int depthLine_ = 0;
    bool atLineStart_ = true;
    bool done_ = false;
};

}  // namespace tolvan
