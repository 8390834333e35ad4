#include "match/PgnScanner.h"

namespace tolvan {
namespace {

constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";  // U+3000, between Chinese moves
constexpr std::string_view kWordEnds = "{}();[]";

PgnToken Failure(int line, std::string why) {
    PgnToken token;
    token.type = PgnTokenType::Error;
    token.line = line;
    token.value = std::move(why);
    return token;
}

bool IsAsciiSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool IsNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

// A lone CR ends a line as well as LF and CR LF.
void PgnScanner::Step() {
    const char c = text_[at_++];
    const bool newLine = c == '\n' || (c == '\r' && (AtEnd() || Peek() != '\n'));
    if (newLine) ++line_;
    atLineStart_ = newLine;
}

bool PgnScanner::SkipSpace() {
    bool skipped = false;
    for (;;) {
        if (!AtEnd() && IsAsciiSpace(Peek())) {
            Step();
        } else if (text_.substr(at_).starts_with(kIdeographicSpace)) {
            at_ += kIdeographicSpace.size();
            atLineStart_ = false;
        } else {
            return skipped;
        }
        skipped = true;
    }
}

void PgnScanner::SkipToEndOfLine() {
    while (!AtEnd() && Peek() != '\n' && Peek() != '\r') Step();
}

// At '{': steps past the matching '}', or says it never comes.
bool PgnScanner::SkipComment(PgnToken& error) {
    const int opened = line_;
    Step();
    while (!AtEnd() && Peek() != '}') Step();
    if (AtEnd()) {
        error = Failure(opened, "註解沒有結束（缺少「}」）。");
        return false;
    }
    Step();
    return true;
}

// At '[': [Name "value"] on one line.
bool PgnScanner::ReadTag(PgnToken& token) {
    token.type = PgnTokenType::Tag;
    token.line = line_;
    const auto fail = [&] {
        token = Failure(token.line, "標籤的寫法有誤，應為 [名稱 \"內容\"]。");
        return false;
    };
    const auto skipBlanks = [&] {
        while (!AtEnd() && (Peek() == ' ' || Peek() == '\t')) Step();
    };
    Step();
    skipBlanks();
    while (!AtEnd() && IsNameChar(Peek())) token.name += text_[at_++];
    skipBlanks();
    if (token.name.empty() || AtEnd() || Peek() != '"') return fail();
    Step();
    for (;;) {
        if (AtEnd() || Peek() == '\n' || Peek() == '\r') return fail();
        char c = text_[at_++];
        if (c == '"') break;
        if (c == '\\' && !AtEnd() && (Peek() == '"' || Peek() == '\\')) c = text_[at_++];
        token.value += c;
    }
    skipBlanks();
    if (AtEnd() || Peek() != ']') return fail();
    Step();
    return true;
}

std::string_view PgnScanner::ReadWord() {
    const std::size_t start = at_;
    while (!AtEnd() && !IsAsciiSpace(Peek()) && kWordEnds.find(Peek()) == std::string_view::npos &&
           !text_.substr(at_).starts_with(kIdeographicSpace)) {
        ++at_;
    }
    atLineStart_ = false;
    return text_.substr(start, at_ - start);
}

PgnToken PgnScanner::Next() {
    while (!done_) {
        SkipSpace();
        if (AtEnd()) {
            done_ = true;
            if (depth_ > 0) return Failure(depthLine_, "變著沒有結束（缺少「)」）。");
            break;
        }
        const char c = Peek();
        PgnToken token;
        token.line = line_;
        if (c == '{') {
            if (!SkipComment(token)) {
                done_ = true;
                return token;
            }
        } else if (c == ';' || (c == '%' && atLineStart_)) {
            SkipToEndOfLine();
        } else if (c == '(') {
            if (depth_++ == 0) depthLine_ = line_;
            Step();
        } else if (c == ')') {
            if (depth_ == 0) {
                done_ = true;
                return Failure(line_, "多出一個「)」，前面沒有對應的「(」。");
            }
            --depth_;
            Step();
        } else if (c == '}') {
            done_ = true;
            return Failure(line_, "多出一個「}」，前面沒有對應的「{」。");
        } else if (c == '[' || c == ']') {
            if (c == ']' || !ReadTag(token)) {
                done_ = true;
                if (c == ']') token = Failure(line_, "多出一個「]」。");
                return token;
            }
            if (depth_ == 0) return token;
        } else {
            const std::string_view word = ReadWord();
            // NAGs ($n) and everything inside a variation are not acted on.
            if (depth_ == 0 && !word.starts_with('$')) {
                token.type = PgnTokenType::Word;
                token.word = word;
                return token;
            }
        }
    }
    return {};
}

}  // namespace tolvan
